/*
 * Schedules local reminders, with texts picked at random from numbered translation keys. Start
 * registers the channel that both setters post to, so it comes first. The id of the come-back
 * reminder is held in `generic`, and a new one is scheduled only after the pending one is
 * cancelled.
 */
#include "services/notification_manager.h"

#include "platform/engine/clock.h"
#include "platform/engine/random.h"
#include "platform/sdk/local_notifications.h"
#include "platform/sdk/sdk_system.h"
#include "platform/text/localization.h"

namespace {
brindle::ILocalNotifications& Sdk() {
    return brindle::SdkSystem::Current().notifications();
}
std::string Translate(const std::string& key) {
    return brindle::Localization::Instance().Get(key);
}
// One of "<prefix>1" ... "<prefix><count>", uniformly.
std::string OneOf(const char* prefix, int count) {
    // Range leaves out its upper bound, hence count + 1: a count of 4 draws from 1 to 4.
    return prefix + std::to_string(brindle::Random::Range(1, count + 1));
}
}  // namespace

void NotificationManager::Start() {
    brindle::ILocalNotifications& sdk = Sdk();
    sdk.CancelAllDisplayed();
    sdk.RegisterChannel({kChannelId, "Notification Channel", brindle::NotificationImportance::Default,
                         "Generic notifications"});
    CancelGenericIfScheduled();
}

void NotificationManager::CancelGenericIfScheduled() {
    // An id above 0 is not enough: `generic` keeps its value after the reminder has fired, so the
    // status is asked before cancelling.
    if (generic > 0 && Sdk().Status(generic) == brindle::NotificationStatus::Scheduled) Sdk().Cancel(generic);
}

void NotificationManager::SetGenericPushNotification() {
    CancelGenericIfScheduled();
    brindle::LocalNotification n;
    n.title = Translate("Come Back!");
    n.text = Translate(OneOf("GenericPush", 4));
    n.smallIcon = "icon_generic_small";
    n.largeIcon = OneOf("icon_generic_large", 3);
    // Counted from this call, so each call pushes the reminder back: 12 * 3600 = 43200 seconds
    // ahead.
    n.fireTime = brindle::DateTime::Now().AddSeconds(kGenericHours * 3600);
    generic = Sdk().Schedule(n, kChannelId);
}

void NotificationManager::SetDailyRewardNotification() {
    brindle::LocalNotification n;
    n.title = Translate("Daily Reward is waiting");
    n.text = Translate(OneOf("DailyRewardPush", 3));
    n.smallIcon = "icon_reward_small";
    n.largeIcon = "icon_reward_large";
    n.fireTime = brindle::DateTime::Now().AddSeconds(kDailyRewardHours * 3600);
    // Not kept: a daily-reward reminder is never cancelled.
    Sdk().Schedule(n, kChannelId);
}
