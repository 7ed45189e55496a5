// A one-line text field: the text the player types (UTF-8), held to a number of characters
// (code points, so a Cyrillic or Chinese name counts as it reads), with a caret blinking at
// its end while the field has focus and a signal raised on every change. A tap on the field
// gives it focus; while it has focus it takes the frame's typed text and the backspace key
// from Input, and keeps the window's text entry (a phone's keyboard) on.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/signal.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_factory.h"

namespace brindle {

class Graphic;
class Text;

class InputField : public Component {
public:
    Ref<Text> textComponent;  // shows the text (plain: what is typed is never read as tags)
    Ref<Graphic> caret;       // shown at the end of the text, blinking, while the field has focus
    int characterLimit = 0;   // 0: no limit
    Signal<const std::string&> onValueChanged;

    // A field on a background picture: its Button (for a tap that gives it focus) carries `id`.
    static InputField* Create(const std::string& id, Node* parent, const UiPlace& place, SpriteRef background,
                              float fontSize, Color textColor);

    const std::string& text() const { return text_; }
    // Replaces the text, cut to the limit; raises onValueChanged when it changed.
    void SetText(std::string_view value);
    // Adds typed characters at the end as far as the limit allows; line breaks, tabs and other
    // control characters are not part of a one-line field and are dropped. Returns how many
    // characters were added (a refused character raises nothing).
    int Append(std::string_view typed);
    // Deletes the last character; false when the field was empty.
    bool Backspace();

    // Focus: one field at a time has it, and with it the window's text entry.
    void ActivateInputField();
    void DeactivateInputField();
    bool isFocused() const;

    static int CharacterCount(std::string_view utf8);

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Changed();
    std::string text_;
};

}  // namespace brindle
