/*
 * Shows the languages as pages of a carousel and switches the interface when the page changes.
 * Arrow presses only move the carousel; its page signal then leads to OnPageChanged, which sets
 * the language and saves it. The link between a page and a language is the index into kLanguages.
 * Connections are made on enable and dropped on disable.
 */
#include "town/panels/language_panel.h"

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/carousel.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "town/game_controler.h"
#include "town/panels/panel_kit.h"

using namespace brindle;
using panel_kit::Colors;

LanguagePanel* LanguagePanel::Create(Node* parent, const UiPlace& place) {
    Image* back = UiFactory::CreateImage("LanguagePanel", parent, place, ArtBook::Get("ui/card"));
    Node* root = &back->node();
    auto* panel = root->AddComponent<LanguagePanel>();
    const float h = place.size.y;
    Node* view = UiFactory::CreateNode("Viewport", root, UiPlace::Fill(130, 0, 130, 0));
    Node* content = UiFactory::CreateNode("Content", view, UiPlace::Fill());
    auto* carousel = root->AddComponent<Carousel>();
    carousel->viewport = view->GetComponent<RectTransform>();
    carousel->content = content->GetComponent<RectTransform>();
    panel->carousel = carousel;
    // Page i takes its language from kLanguages and its visible name from kNativeNames, so both
    // arrays must keep the same order.
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        Node* page = UiFactory::CreateNode(kLanguages[i], content, UiPlace::Fill());
        // Sizes follow the height of the panel: at a height of 150 the globe is 90 across and the
        // name is inset by 105 to clear it.
        panel_kit::Icon("Globe", page, UiPlace::At({0, 0.5f}, {50, 0}, {h * 0.6f, h * 0.6f}),
                        "icon/language");
        Text* name = panel_kit::Label("Name", page, UiPlace::Fill(h * 0.7f, 8, 10, 8), kNativeNames[i], 54,
                                      Colors::Ink);
        name->bold = true;
        name->bestFit = true;
        name->wrap = false;
    }
    // One upward arrow picture serves both buttons, turned by 90 or -90. An x of 0 anchors to the
    // left edge and 1 to the right, each moved 65 inwards.
    auto arrow = [&](const char* id, float x, float turn) {
        Button* b = UiFactory::CreateButton(
            id, root, UiPlace::At({x, 0.5f}, {x < 0.5f ? 65.0f : -65.0f, 0}, {110, 110}),
            ArtBook::Get("icon/arrow_up"));
        b->transform().SetLocalRotation(turn);
        return b;
    };
    panel->previousBtn = arrow("language.previous", 0, 90);
    panel->nextBtn = arrow("language.next", 1, -90);
    return panel;
}

int LanguagePanel::PageOf(const std::string& language) {
    // The match is exact: German gives 2, and a name not in the list gives -1, for which OnEnable
    // leaves the carousel where it is.
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (language == kLanguages[i]) return static_cast<int>(i);
    return -1;
}

void LanguagePanel::OnEnable() {
    Carousel* c = carousel.get();
    if (!c) return;
    pageConnection_ = c->onPageChanged.Connect(*this, [this](int page) { OnPageChanged(page); });
    if (Button* b = previousBtn.get())
        previousConnection_ = b->onClick.Connect(*this, [this] {
            if (Carousel* cc = carousel.get()) cc->PreviousPage();
        });
    if (Button* b = nextBtn.get())
        nextConnection_ = b->onClick.Connect(*this, [this] {
            if (Carousel* cc = carousel.get()) cc->NextPage();
        });
    // A moment later, once the carousel has laid its pages out, show the current language.
    jump_.Kill();
    jump_ = Tween::Delay(*this, 0.01f, [this] {
        const int page = PageOf(Localization::Instance().currentLanguage());
        if (Carousel* cc = carousel.get(); cc && page >= 0) cc->GoToPage(page, false);
    });
}

void LanguagePanel::OnDisable() {
    TownPanel::OnDisable();
    // Stops a jump that has not fired yet from moving the carousel of a disabled panel.
    jump_.Kill();
    pageConnection_.Disconnect();
    previousConnection_.Disconnect();
    nextConnection_.Disconnect();
}

void LanguagePanel::OnPageChanged(int page) {
    // Checked before the cast and the array access below, as the page number comes from outside.
    if (page < 0 || static_cast<size_t>(page) >= kLanguages.size()) return;
    const std::string language = kLanguages[static_cast<size_t>(page)];
    // A language that is refused is logged and not saved, so SaveLanguage runs only after a
    // successful switch.
    if (!Localization::Instance().SetLanguage(language)) {
        Log::Warning("LanguagePanel: the interface has no texts in " + language);
        return;
    }
    if (GameControler* gc = Controller()) gc->SaveLanguage();
}
