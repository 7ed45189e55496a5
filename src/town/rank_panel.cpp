#include "town/rank_panel.h"

void RankPanel::LoadRows(const std::vector<Row>&, int32_t, int32_t) { ++loads; }
void RankPanel::SetupRows(int32_t) { ++setups; }
void RankPanel::CheckIfFirstPlace(int32_t) { ++checks; }
void RankPanel::Show() {}
