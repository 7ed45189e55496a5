// Local reminder notifications: the daily-reward reminder and the generic come-back reminder.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"

class NotificationManager : public brindle::Component {
public:
    int32_t generic = 0;
    void SetGenericPushNotification();
    void SetDailyRewardNotification();
};
