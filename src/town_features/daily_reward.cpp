#include "town_features/daily_reward.h"

void DailyReward::OnlyShow() { ++shown_; }
void DailyReward::Setup(int32_t count) { day_ = count; }
