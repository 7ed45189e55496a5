#include "services/notification_manager.h"

void NotificationManager::SetGenericPushNotification() {}
void NotificationManager::SetDailyRewardNotification() {}
