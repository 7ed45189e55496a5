/*
 * Waits, frame by frame, for the controller to finish starting up, then applies the recorded
 * language once.
 */
#include "town/panels/saved_language.h"

#include "platform/engine/log.h"
#include "platform/text/localization.h"
#include "town/game_controler.h"

void SavedLanguage::Update() {
    if (applied_) return;
    GameControler* gc = GameControler::Find();
    if (!gc || !gc->startedUp()) return;
    // Set before the checks below, so an empty or unknown language is not retried or warned about
    // every frame.
    applied_ = true;
    const auto& saved = gc->Language();
    if (!saved || saved->empty()) return;
    auto& loc = brindle::Localization::Instance();
    if (!loc.HasLanguage(*saved)) {
        brindle::Log::Warning("The saved language '" + *saved + "' has no texts; the interface stays in " +
                              loc.currentLanguage());
        return;
    }
    loc.SetLanguage(*saved);
}
