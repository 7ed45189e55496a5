// The daily reward panel, offered once a day and claimed (or doubled with an advert).
#pragma once

#include <cstdint>

#include "platform/engine/component.h"

class DailyReward : public brindle::Component {
public:
    // Shows the panel without arming it.
    void OnlyShow();
    // Arms the panel for the reward of this many collected days.
    void Setup(int32_t dailyRewardCount);
    int32_t shownCount() const { return shown_; }
    int32_t day() const { return day_; }

private:
    int32_t shown_ = 0;
    int32_t day_ = 0;
};
