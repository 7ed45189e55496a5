// A running town for the daily reward and encyclopedia tests: the recording SDKs, a record of
// a player past the tutorial to start from, the town's two panels, and a restart that can turn
// the testers' controls on.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/sdk/sdk_call_log.h"
#include "platform/ui/button.h"
#include "town/build_cycle_fixture.h"
#include "town_features/daily_reward.h"
#include "town_features/daily_reward_day.h"
#include "town_features/vadezizuzu.h"
#include "town_features/vadezizuzu_row.h"

namespace features_test {

using brindle::DateTime;
using State = Tutorial::TutorialState;
using Look = DailyRewardDay::Look;

class SideFeaturesTest : public town_test::BuildCycleTest {
protected:
    // A player past the tutorial whose last daily reward was `hoursAgo` hours ago, after
    // `collected` rewards.
    GameData Player(double hoursAgo, int32_t collected = 0) const {
        GameData d = Finished(DateTime::Now());
        d.vadezizuzuTutorialOpened = true;
        d.lastDailyReward = DateTime::Now().AddSeconds(-hoursAgo * 3600);
        d.dailyRewardCount = collected;
        return d;
    }
    // The town from `d`, its panels grown and an advert loaded for the video buttons.
    void StartWith(const GameData& d, bool debugTools = false) {
        TownSettings settings;
        settings.debugTools = debugTools;
        town::RegisterTownScenes(engine->scenes(), assets, settings);
        StartTown(d);
        Wait(sdk->adSimulation().loadSeconds + 0.1f);
    }

    // A tap on plot `g`, as the input manager hands it to the town.
    void TapPlot(int g) {
        gc->ProcessHouseClick(*Plot(g));
        Wait(0.4f);
    }
    DailyReward* daily() { return gc->dailyReward.get(); }
    Vadezizuzu* album() { return gc->vadezizuzu.get(); }
    VadezizuzuRow* Row(int32_t r) { return album()->RowAt(r); }
    DailyRewardDay* Tile(size_t k) { return daily()->panels[k].get(); }
};

}  // namespace features_test
