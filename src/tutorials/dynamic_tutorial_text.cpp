#include "tutorials/dynamic_tutorial_text.h"

#include <cmath>

#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "platform/ui/utf8.h"
#include "services/audio_manager.h"

namespace {

// The byte length of a rich-text tag starting at `pos` (0 when none starts there): tags show
// no character of their own, so they are passed over whole.
size_t TagAt(const std::string& s, size_t pos) {
    if (s[pos] != '<') return 0;
    const size_t close = s.find('>', pos);
    return close == std::string::npos ? 0 : close - pos + 1;
}

int CountCharacters(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size();) {
        if (size_t tag = TagAt(s, i)) {
            i += tag;
            continue;
        }
        brindle::utf8::Next(s, i);
        ++n;
    }
    return n;
}

// Where the first `count` characters of `s` end, tags included.
size_t PrefixBytes(const std::string& s, int count) {
    size_t i = 0;
    for (int n = 0; i < s.size();) {
        if (size_t tag = TagAt(s, i)) {
            i += tag;
            continue;
        }
        if (n == count) break;
        brindle::utf8::Next(s, i);
        ++n;
    }
    return i;
}

void PlaySound() {
    if (AudioManager* audio = AudioManager::Find()) audio->PlayTutorialText();
}

}  // namespace

void DynamicTutorialText::Setup(const std::string& text) {
    Stop();
    full_ = text;
    total_ = CountCharacters(full_);
    shown_ = 0;
    elapsed_ = 0;
    typing_ = total_ > 0;
    Show();
    PlaySound();
}

void DynamicTutorialText::Stop() {
    typing_ = false;
}

void DynamicTutorialText::Update() {
    if (!typing_) return;
    elapsed_ += brindle::Time::deltaTime();
    // A small allowance keeps float sums of exact steps from falling a hair short.
    const int due = std::min(total_, static_cast<int>(std::floor(elapsed_ / kSecondsPerCharacter + 1e-4f)));
    if (due <= shown_) return;
    // One sound however many characters a long frame shows.
    const bool third = due / 3 > shown_ / 3;
    shown_ = due;
    Show();
    if (third) PlaySound();
    if (shown_ >= total_) typing_ = false;
}

void DynamicTutorialText::OnDisable() {
    // Typing does not go on behind a hidden bubble; the bubble shows the whole text when it
    // comes back without a new one.
    if (typing_) {
        typing_ = false;
        shown_ = total_;
        Show();
    }
}

void DynamicTutorialText::Show() {
    brindle::Text* t = textMesh.get();
    if (!t) return;
    const size_t cut = PrefixBytes(full_, shown_);
    std::string shown = full_.substr(0, cut);
    if (cut < full_.size()) shown += "<color=#00000000>" + full_.substr(cut) + "</color>";
    t->SetText(std::move(shown));
}
