// Local reminder notifications: the daily-reward reminder (25 h) and the generic come-back
// reminder (12 h), which replaces any earlier one, on the town's one notification channel.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"

class NotificationManager : public brindle::Component {
public:
    static constexpr const char* kChannelId = "channel_id";
    static constexpr double kGenericHours = 12;
    static constexpr double kDailyRewardHours = 25;

    // Id of the scheduled generic reminder (0: none).
    int32_t generic = 0;

    // Clears what was shown, registers the channel, and cancels a generic reminder still pending.
    void Start() override;
    void SetGenericPushNotification();
    void SetDailyRewardNotification();

private:
    void CancelGenericIfScheduled();
};
