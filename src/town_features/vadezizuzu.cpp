#include "town_features/vadezizuzu.h"

void Vadezizuzu::SetupRows(const std::vector<Row>& collection, int32_t num) {
    rows = collection.size();
    numOfHouses = num;
}
