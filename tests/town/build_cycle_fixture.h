// The running town for the build-cycle tests: the recording SDKs (so adverts can be watched or
// skipped), a way to close and reopen the app on the same data folder, and shortcuts to plots
// and their timers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/sdk/recording_sdks.h"
#include "platform/sdk/sdk_system.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "town/biome.h"
#include "town/game_data_codec.h"
#include "town/house_slot.h"
#include "town/save_system.h"
#include "town/special_house_slot.h"
#include "town_features/task_manager.h"
#include "town_features/vadezizuzu.h"
#include "town_scene_fixture.h"
#include "tutorials/tutorial.h"

namespace town_test {

class BuildCycleTest : public TownSceneTest {
protected:
    void SetUp() override {
        TownSceneTest::SetUp();
        AddSdks();
        brindle::Log::ClearCapture();
    }

    // A town whose tutorial is over, from `d` (or a fresh finished record).
    void StartTown(GameData d) {
        WriteSave(d);
        LoadTown();
    }
    void StartFinishedTown() { StartTown(Finished(brindle::DateTime::Now())); }

    // The app closes and starts again on the same data folder; the wall clock keeps running
    // (moved on by `awaySeconds` while the app was closed).
    void Restart(double awaySeconds = 0) {
        engine.reset();
        gc = nullptr;
        clock->Advance(awaySeconds);
        NewEngine();
        AddSdks();
        town::RegisterTownScenes(engine->scenes(), assets, TownSettings{});
        LoadTown();
    }

    SpecialHouseSlot* Special(int biome) {
        return gc->biomes[static_cast<size_t>(biome - 1)]->specialHouse.get();
    }
    Tutorial* tutorial() { return gc->tutorial.get(); }
    TaskManager* tasks() { return gc->taskMgr.get(); }
    Vadezizuzu* encyclopedia() { return gc->vadezizuzu.get(); }

    static int32_t At(const std::vector<int32_t>& v, int32_t i) {
        return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0;
    }
    int32_t StoredLevel(int g) const { return At(gc->gameData.houseLevels, g); }
    bool StoredRunning(int g) const {
        auto it = gc->gameData.wasBuildingDuringBreak.find(g);
        return it != gc->gameData.wasBuildingDuringBreak.end() && it->second;
    }

    // Frames of `dt` seconds until `done` holds, at most `seconds` of game time; false if it
    // never did. Timers tick once a second whatever the frame length, so long waits use long
    // frames (an exact binary fraction, so the seconds add up exactly).
    bool WaitUntil(const std::function<bool()>& done, float seconds, float dt = 1.0f / 60.0f) {
        for (int i = 0, n = static_cast<int>(seconds / dt); i < n; ++i) {
            if (done()) return true;
            Frame(dt);
        }
        return done();
    }
    static constexpr float kLongFrame = 0.125f;
    std::string TimerText(HouseSlot* h) { return h->timerTxt ? h->timerTxt->text : std::string(); }
    int WalkersOf(HouseSlot* h) {
        int n = 0;
        for (auto& w : h->humans) n += w.alive() ? 1 : 0;
        return n;
    }

    // The advert on screen ends, watched to the end or closed early, whichever SDK shows it.
    void EndAd(bool watched) {
        rec->mediation->EndShowing(watched);
        rec->vendorAds->EndShowing(watched);
        Frame();
        Frame();
    }
    bool AnyAdShowing() { return rec->mediation->IsShowing() || rec->vendorAds->IsShowing(); }

    brindle::SdkSystem* sdk = nullptr;
    brindle::RecordingSdks* rec = nullptr;

private:
    void AddSdks() {
        sdk = &engine->AddSystem(brindle::SdkSystem::Recording());
        rec = sdk->recording();
    }
};

}  // namespace town_test
