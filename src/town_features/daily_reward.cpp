#include "town_features/daily_reward.h"

#include "town/game_controler.h"

void DailyReward::OnlyShow() {
    ++shown_;
    // An open panel holds the backdrop and the town's input.
    if (GameControler* gc = GameControler::Instance()) gc->panelIsActive = true;
}
void DailyReward::Setup(int32_t count) { day_ = count; }
