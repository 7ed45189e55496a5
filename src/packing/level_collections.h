// The level lists of the game: the town's upgrade levels (`gameLevels`), the shell's single
// levels and its house-upgrade sequences, with every level read from assets/packing/.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "packing/game_level.h"
#include "packing/level_definition.h"

namespace Packing {

struct SingleLevelsSet {
    std::vector<GameLevelRef> Levels;
};

struct HouseUpgradeStage {
    std::vector<GameLevelRef> Levels;
};

struct HouseUpgradeSequence {
    std::vector<HouseUpgradeStage> UpgradeStages;
};

struct HouseUpgradesLevelsSequences {
    std::vector<HouseUpgradeSequence> UpgradesSequences;
};

class LevelLibrary {
public:
    // The town indexes its list by its packing-level counter, which reaches 19.
    static constexpr size_t kMinGameLevels = 20;

    std::vector<GameLevelRef> levels;  // every level file, by name
    std::vector<GameLevelRef> gameLevels;
    SingleLevelsSet singleLevels;
    HouseUpgradesLevelsSequences upgradeSequences;
    LevelLocations locations;

    // Reads `folder`/packing/collections.json and every level it names from
    // `folder`/packing/levels/<name>.json. On the first problem returns null with `error`
    // naming the file and the field.
    static std::shared_ptr<const LevelLibrary> Load(const std::string& folder, std::string& error);

    GameLevelRef Find(const std::string& name) const;
};

}  // namespace Packing
