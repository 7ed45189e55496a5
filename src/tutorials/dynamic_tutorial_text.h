// The guide's words typing themselves out in the speech bubble: one more character every
// 0.02 s of game time, with the typing sound at the start and on every third character. The
// characters still to come are laid out already (transparent), so words never jump to the next
// line while they are being typed.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace brindle {
class Text;
}

class DynamicTutorialText : public brindle::Component {
public:
    static constexpr float kSecondsPerCharacter = 0.02f;

    brindle::Ref<brindle::Text> textMesh;

    // Any typing under way stops; `text` starts typing from its first character.
    void Setup(const std::string& text);
    // Stops typing where it is.
    void Stop();

    bool typing() const { return typing_; }
    int shownCharacters() const { return shown_; }
    int totalCharacters() const { return total_; }
    const std::string& fullText() const { return full_; }

    void Update() override;
    void OnDisable() override;

private:
    void Show();
    std::string full_;
    int total_ = 0;
    int shown_ = 0;
    float elapsed_ = 0;
    bool typing_ = false;
};
