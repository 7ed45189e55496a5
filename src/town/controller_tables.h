// The price and time tables the town controller holds: build prices and seconds of house and
// garden types, and the diamond prices of speed-ups and upgrades.
#pragma once

#include <cstdint>
#include <vector>

struct ControllerTables {
    // Indexed by house type; housesTimes entries 2 and 3 also give the base of upgrade times
    // (an upgrade from level L lasts housesTimes[L + 1] + L * housesTimes[type]).
    std::vector<int32_t> housesPrices;
    std::vector<int32_t> housesTimes;
    // The same for garden types.
    std::vector<int32_t> areaPrices;
    std::vector<int32_t> areaTimes;
    std::vector<int32_t> speedUpCosts;         // by the level at which the running build started
    std::vector<int32_t> upgradePremiumCosts;  // by current level
};
