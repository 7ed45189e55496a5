// Hands out levels to the service shell: single levels (the first four once, then the rest in
// a loop) and the stages of a house's upgrade.
#pragma once

#include "packing/level_services.h"
#include "platform/engine/component.h"

namespace Packing {

class LevelsManager : public brindle::Component, public ILevelsManagerService {
public:
    // How many single levels are played only once, before the loop.
    static constexpr size_t kPlayedOnce = 4;

    // Set by the scene.
    HouseUpgradesLevelsSequences _houseUpgradesLevelsSequences;
    SingleLevelsSet _singleLevelsSet;

    // Derives the loop; run when the service manager initialises its services.
    void Initialize();

    // Index below the number of single levels: that level; beyond: the loop's entry at index
    // mod its length. A negative index, or one past a set too short to loop, logs an error and
    // gives no level; so does an empty set.
    GameLevelRef GetSingleLevel(int32_t index) const override;
    // UpgradesSequences[index mod count].UpgradeStages; none (with an error) without sequences.
    std::vector<HouseUpgradeStage> GetHouseUpgradeSequence(int32_t index) const override;

    const std::vector<GameLevelRef>& singleLevelsLoop() const { return _singleLevelsLoop; }

private:
    std::vector<GameLevelRef> _singleLevelsLoop;
};

}  // namespace Packing
