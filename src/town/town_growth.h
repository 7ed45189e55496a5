// How the town grows past its plots: the city levels' rewards, the bank's levels and the
// opening of the next biome. Each step changes the record through the economy, saves, and
// brings the panels, the lock and the camera up to date.
#pragma once

#include <cstdint>

#include "platform/engine/routine.h"

class GameControler;

class TownGrowth {
public:
    explicit TownGrowth(GameControler& town) : town_(town) {}

    // Each city level above the last one whose reward was claimed opens the level-up panel a
    // second later, once no other panel is open.
    void LevelUpCheck();
    // Level-up panels announced and not yet claimed.
    int32_t pendingLevelUps() const { return pendingLevelUps_; }

    // Opening one beyond the third generates its section; the lock, the camera's limit and a
    // new task set follow. False when the section could not be built (nothing changes).
    bool UnlockBiome();
    // The camera glides up to its new limit.
    void AfterBiomeUnlock();

    // The bank's panel: the cap the town has now and what the next level adds to it.
    void OfferBank();
    void UpgradeBank();

private:
    brindle::Routine LevelUpPanel(int32_t lvl, int32_t reward);

    GameControler& town_;
    int32_t pendingLevelUps_ = 0;
    int32_t announcedLevel_ = 0;
};
