// The running town for the build-cycle tests: the recording SDKs (so adverts can be watched or
// skipped) and shortcuts to plots, their timers and the town's parts.
#pragma once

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
        RecordSdks();
        brindle::Log::ClearCapture();
    }

    // A town whose tutorial is over, from `d` (or a fresh finished record).
    void StartTown(GameData d) {
        WriteSave(d);
        LoadTown();
    }
    void StartFinishedTown() { StartTown(Finished(brindle::DateTime::Now())); }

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

    std::string TimerText(HouseSlot* h) { return h->timerTxt ? h->timerTxt->text : std::string(); }
    int WalkersOf(HouseSlot* h) {
        int n = 0;
        for (auto& w : h->humans) n += w.alive() ? 1 : 0;
        return n;
    }
};

}  // namespace town_test
