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
    int32_t numOfHouses = 0;
    size_t rows = 0;
};
