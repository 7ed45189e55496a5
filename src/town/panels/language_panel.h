// The language carousel of the options: one page per language; reaching a page switches the
// interface to that language and records the choice.
#pragma once

#include <array>
#include <string>

#include "platform/engine/signal.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_factory.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Carousel;
}  // namespace brindle

class LanguagePanel : public TownPanel {
public:
    static constexpr std::array<const char*, 11> kLanguages{"English",    "Polish",  "German",  "Spanish",
                                                            "Portuguese", "Italian", "Russian", "French",
                                                            "Chinese",    "Korean",  "Japanese"};
    // Each language's own name for itself, shown on its page.
    static constexpr std::array<const char*, 11> kNativeNames{"English",   "Polski",   "Deutsch", "Español",
                                                              "Português", "Italiano", "Русский", "Français",
                                                              "中文",      "한국어",   "日本語"};

    brindle::Ref<brindle::Carousel> carousel;
    brindle::Ref<brindle::Button> previousBtn, nextBtn;

    static LanguagePanel* Create(brindle::Node* parent, const brindle::UiPlace& place);
    const char* panelName() const override { return "LanguagePanel"; }
    bool isPopup() const override { return false; }

    // The page of a language, or -1.
    static int PageOf(const std::string& language);
    // Sets the language of `page` and records it.
    void OnPageChanged(int page);

    void OnEnable() override;
    void OnDisable() override;

private:
    brindle::ScopedConnection pageConnection_, previousConnection_, nextConnection_;
    brindle::Tween jump_;
};
