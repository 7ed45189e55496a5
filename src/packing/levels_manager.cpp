/*
 * Picks levels and upgrade stages by index from the sets the scene fills in. Single levels come
 * straight from the set while the index is below its size, and from the loop list after that.
 * Initialize builds that list from the set, so it has to run once the set is filled and before an
 * index past its end is asked for.
 */
#include "packing/levels_manager.h"

#include "platform/engine/log.h"

namespace Packing {

using brindle::Log;

void LevelsManager::Initialize() {
    const auto& all = _singleLevelsSet.Levels;
    // With four levels or fewer both iterators are the end and the loop stays empty; with ten it
    // holds levels 4 to 9.
    _singleLevelsLoop.assign(all.size() > kPlayedOnce ? all.begin() + kPlayedOnce : all.end(), all.end());
}

GameLevelRef LevelsManager::GetSingleLevel(int32_t index) const {
    const auto& all = _singleLevelsSet.Levels;
    if (index < 0) {
        Log::Error("GetSingleLevel: the level index " + std::to_string(index) + " is negative");
        return nullptr;
    }
    if (static_cast<size_t>(index) < all.size()) return all[static_cast<size_t>(index)];
    if (_singleLevelsLoop.empty()) {
        Log::Error("GetSingleLevel: level " + std::to_string(index) + " is past the " +
                   std::to_string(all.size()) + " single levels and there are none to loop over");
        return nullptr;
    }
    // The whole index is wrapped, not its distance past the set: with ten levels the loop has six,
    // so index 10 gives entry 4, which is level 8.
    return _singleLevelsLoop[static_cast<size_t>(index) % _singleLevelsLoop.size()];
}

std::vector<HouseUpgradeStage> LevelsManager::GetHouseUpgradeSequence(int32_t index) const {
    const auto& seqs = _houseUpgradesLevelsSequences.UpgradesSequences;
    if (seqs.empty()) {
        Log::Error("GetHouseUpgradeSequence: there are no house upgrade sequences");
        return {};
    }
    // Signed, so that a negative index stays negative in the sum below: with n = 3, index -1 gives
    // (-1 + 3) % 3 = 2, the last sequence.
    const auto n = static_cast<int64_t>(seqs.size());
    // A negative index wraps the same way as a positive one, so every index finds a sequence.
    const int64_t i = ((static_cast<int64_t>(index) % n) + n) % n;
    return seqs[static_cast<size_t>(i)].UpgradeStages;
}

}  // namespace Packing
