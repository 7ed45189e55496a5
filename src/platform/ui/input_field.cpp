/*
 * Holds the typed text as UTF-8, counts it in code points and mirrors it into a Text component.
 * Edits that alter the text end in Changed, which refreshes the display and then raises the
 * signal. Focus is a single reference owned by the current engine, so fields compare themselves
 * with it and keep no flag of their own. Update applies the frame's typing to the focused field,
 * and LateUpdate places and blinks the caret.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/utf8.h"

namespace brindle {

namespace {

// The field of the current engine that has focus; a field that is destroyed reads as none.
struct FocusedField {
    Ref<InputField> field;
};
Ref<InputField>& Focused() {
    return Engine::Current().Owned<FocusedField>().field;
}

// Covers the ASCII control codes, DEL and the range after it up to 0x9F, and the Unicode line and
// paragraph separators.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

// Half a second shown, half a second hidden.
constexpr double kBlinkPeriod = 1.0;

}  // namespace

// Puts the field on the button's own node, with the text and caret as children. Neither child
// takes pointer hits, so a tap on them counts for the button beneath. The caret starts hidden
// until LateUpdate shows it.
InputField* InputField::Create(const std::string& id, Node* parent, const UiPlace& place,
                               SpriteRef background, float fontSize, Color textColor) {
    Button* b = UiFactory::CreateButton(id, parent, place, std::move(background));
    Node* n = &b->node();
    auto* field = n->AddComponent<InputField>();
    Text* t = UiFactory::CreateText("Text", n, UiPlace::Fill(24, 8, 24, 8), "", fontSize, textColor);
    t->richText = false;
    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = fontSize * 0.5f;
    t->raycastTarget = false;
    field->textComponent = t;
    Image* caret = UiFactory::CreateImage("Caret", n, UiPlace::Centered({0, 0}, {5, fontSize * 1.1f}),
                                          SpriteRef{}, textColor);
    caret->raycastTarget = false;
    caret->node().SetActive(false);
    field->caret = caret;
    // Captures a Ref and not the bare pointer, so a click after the field is destroyed finds null
    // and does nothing.
    b->onClick.Connect(*field, [f = Ref<InputField>(field)] {
        if (InputField* self = f.get()) self->ActivateInputField();
    });
    return field;
}

int InputField::CharacterCount(std::string_view utf8) {
    int n = 0;
    for (size_t i = 0; i < utf8.size();) {
        // Next moves i past the character it reads, which is why the loop has no step of its own.
        utf8::Next(utf8, i);
        ++n;
    }
    return n;
}

void InputField::SetText(std::string_view value) {
    std::string kept;
    int count = 0;
    for (size_t i = 0; i < value.size();) {
        const char32_t c = utf8::Next(value, i);
        if (characterLimit > 0 && count >= characterLimit) break;
        utf8::Append(kept, c);
        ++count;
    }
    // Compared after the cut: with a limit of 3 and text "abc", setting "abcd" changes nothing and
    // raises no signal.
    if (kept == text_) return;
    text_ = std::move(kept);
    Changed();
}

// Raises one signal for the whole batch. With a limit of 5 and four characters present, typing a
// letter, a tab and another letter adds the first, drops the tab, refuses the last and returns 1.
int InputField::Append(std::string_view typed) {
    int count = CharacterCount(text_), added = 0;
    for (size_t i = 0; i < typed.size();) {
        const char32_t c = utf8::Next(typed, i);
        if (IsControl(c)) continue;
        if (characterLimit > 0 && count >= characterLimit) break;
        utf8::Append(text_, c);
        ++count;
        ++added;
    }
    if (added > 0) Changed();
    return added;
}

bool InputField::Backspace() {
    if (text_.empty()) return false;
    // Back over the continuation bytes to the first byte of the last character.
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    // Erases from that first byte to the end. For "aé", three bytes long, end moves from 2 to 1
    // and "a" remains.
    text_.erase(end);
    Changed();
    return true;
}

// The Text is updated first, so handlers of the signal already find it current. A handler may call
// SetText again; that recursion stops once the value equals text_.
void InputField::Changed() {
    if (Text* t = textComponent.get()) t->SetText(text_);
    onValueChanged.Emit(text_);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled()) return;
    // The old field must let go before this one takes over, because its deactivation switches text
    // entry off; done later, it would undo the SetTextInput(true) below.
    if (InputField* other = Focused().get(); other && other != this) other->DeactivateInputField();
    Focused() = Ref<InputField>(this);
    Input::SetTextInput(true);
}

void InputField::DeactivateInputField() {
    // A field without focus must not switch off the text entry that another field is using.
    if (Focused().get() != this) return;
    Focused().reset();
    Input::SetTextInput(false);
    if (Graphic* c = caret.get()) c->node().SetActive(false);
}

bool InputField::isFocused() const {
    return Focused().get() == this;
}

void InputField::Awake() {
    // Goes straight to the Text and not through Changed, so waking up raises no signal.
    if (Text* t = textComponent.get()) t->SetText(text_);
}

// A field that is hidden or removed gives up focus and, with it, the window's text entry.
void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!isFocused()) return;
    // Typed text goes in before the backspace, so when both arrive in one frame the backspace
    // removes the newest character.
    if (std::string typed = Input::inputString(); !typed.empty()) Append(typed);
    if (Input::GetKeyDown("backspace")) Backspace();
}

void InputField::LateUpdate() {
    Graphic* c = caret.get();
    if (!c) return;
    // At 12.3 seconds the remainder is 0.3 and the caret shows; at 12.7 it is hidden. Unscaled
    // time keeps it blinking while the game's time scale is zero.
    const bool on = isFocused() && std::fmod(Time::unscaledTimeAsDouble(), kBlinkPeriod) < kBlinkPeriod / 2;
    if (c->node().activeSelf() != on) c->node().SetActive(on);
    if (!on) return;
    // The caret stands just after the last character of the centred text.
    Text* t = textComponent.get();
    RectTransform* rt = c->rectTransform();
    if (!t || !rt) return;
    const float width = text_.empty() ? 0.0f : t->preferredSize().x;
    // Centred text ends half its width right of the middle, and the caret stands 6 units further:
    // text 120 wide puts it at 66, empty text at 6.
    rt->anchoredPosition = {width / 2 + 6, 0};
}

}  // namespace brindle
