/*
 * Shows a banner when saving starts to fail. Update polls the SaveSystem each frame and compares
 * its count of failure streaks with the last one seen; a change sets the text, shows the banner
 * and starts its countdown. A tap, the end of the countdown or a save problem that has cleared
 * hides it again.
 */
#include "town/save_notice.h"

#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "town/panels/localized_text.h"
#include "town/panels/panel_kit.h"

using namespace brindle;

SaveNotice* SaveNotice::Create(SaveSystem* saveSystem) {
    Canvas* canvas = UiFactory::CreateCanvas("SaveNoticeCanvas", 40);
    auto* notice = canvas->node().AddComponent<SaveNotice>();
    notice->saveSystem = saveSystem;
    // Under the top bar, across most of the screen; a tap on it puts it away.
    Button* banner =
        UiFactory::CreateButton("town.saveNotice", &canvas->node(),
                                UiPlace::At({0.5f, 1}, {0, -330}, {940, 150}), ArtBook::Get("ui/button_red"));
    banner->node().SetName("SaveNotice");
    Text* text = panel_kit::Label("Text", &banner->node(), UiPlace::Fill(40, 16, 40, 16), "", 40,
                                  panel_kit::Colors::Light);
    text->bold = true;
    // This first key only fills the label; Update sets the fitting one before the banner is shown.
    notice->label = LocalizedText::Attach(text, KeyFor(SaveSystem::SaveProblem::DeviceFull));
    notice->banner = &banner->node();
    banner->onClick.Connect(*notice, [n = Ref<SaveNotice>(notice)] {
        if (SaveNotice* s = n.get()) s->Hide();
    });
    banner->node().SetActive(false);
    return notice;
}

// The returned sentences serve as LocalizedText keys, so rewording one here also changes the key
// that is looked up.
std::string SaveNotice::KeyFor(SaveSystem::SaveProblem problem) {
    switch (problem) {
        case SaveSystem::SaveProblem::DeviceFull:
            return "Progress can't be saved: the device is full";
        case SaveSystem::SaveProblem::ReadOnly:
            return "Progress can't be saved: the save folder is read-only";
        case SaveSystem::SaveProblem::NewerVersion:
            return "Progress can't be saved: a newer version of the game made this save";
        case SaveSystem::SaveProblem::None:
        case SaveSystem::SaveProblem::Other:
            break;
    }
    return "Progress can't be saved";
}

bool SaveNotice::showing() const {
    return banner && banner->activeSelf();
}

void SaveNotice::Hide() {
    left_ = 0;
    if (banner) banner->SetActive(false);
}

void SaveNotice::Update() {
    SaveSystem* save = saveSystem.get();
    if (!save || !banner) return;
    // A new streak while the banner is up replaces the text and restarts the full time.
    if (save->failureStreaks() != seenStreaks_) {
        // A new streak of failed saves: told once, however many saves fail in it.
        seenStreaks_ = save->failureStreaks();
        if (LocalizedText* l = label.get()) l->SetKey(KeyFor(save->saveProblem()));
        banner->SetActive(true);
        left_ = kShowSeconds;
        // Leaves before the countdown, so the banner's first frame costs it no time.
        return;
    }
    if (!showing()) return;
    // Unscaled time keeps the countdown running while the game is stopped at time scale 0, as
    // during an advert.
    left_ -= Time::unscaledDeltaTime();
    // Once the save problem is gone the banner leaves early, even with time left.
    if (left_ <= 0 || save->saveProblem() == SaveSystem::SaveProblem::None) Hide();
}
