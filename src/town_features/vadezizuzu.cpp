#include "town_features/vadezizuzu.h"

void Vadezizuzu::SetupRows(const std::vector<Row>& collection, int32_t num) {
    rows = collection.size();
    numOfHouses = num;
}

void Vadezizuzu::AddHouse(int32_t biome, int32_t index, int32_t level, bool isHouse) {
    added.push_back({biome, index, level, isHouse});
}
