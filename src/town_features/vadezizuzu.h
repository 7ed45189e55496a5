// The house encyclopedia: houses and gardens collected by level, with row rewards.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/component.h"

class Vadezizuzu : public brindle::Component {
public:
    using Row = std::optional<std::vector<int32_t>>;
    void SetupRows(const std::vector<Row>& collection, int32_t numOfHouses);
    // A building reached `level`: biome code (winter 1, forest 2, desert 3, boats 4, barbie 5,
    // china 6), house or garden type.
    void AddHouse(int32_t biome, int32_t index, int32_t level, bool isHouse);
    struct Added {
        int32_t biome, index, level;
        bool isHouse;
    };
    // What was added since the town started (the album's rows come with the encyclopedia).
    std::vector<Added> added;
    int32_t numOfHouses = 0;
    size_t rows = 0;
};
