#include "town_features/daily_reward.h"

// The reward panel itself comes with the daily reward; until then the offer is only counted,
// so that it never holds the town's input with nothing on screen to close.
void DailyReward::OnlyShow() { ++shown_; }
void DailyReward::Setup(int32_t count) { day_ = count; }
