// The city ranking: the town's place among ten simulated cities of its league.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/component.h"

class RankPanel : public brindle::Component {
public:
    using Row = std::optional<std::vector<int32_t>>;
    // Restores the rows of the record.
    void LoadRows(const std::vector<Row>& rows, int32_t playerPos, int32_t rankIndex);
    // Deals the first rows of a league.
    void SetupRows(int32_t rankIndex);
    // Moves the player up when the population passes rivals; past first place opens the reward.
    void CheckIfFirstPlace(int32_t population);
    void Show();
    int32_t loads = 0, setups = 0, checks = 0;
};
