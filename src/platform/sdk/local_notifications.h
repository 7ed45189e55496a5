// The device's local notifications: channels, notifications scheduled with title, text, icons
// and a wall-clock time, their status, and cancelling them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/clock.h"

namespace brindle {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    NotificationImportance importance = NotificationImportance::Default;
    std::string description;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;  // local wall-clock time
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    // Removes the notifications already shown to the player.
    virtual void CancelAllDisplayed() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The new notification's id (above 0), or 0 when it was refused (unknown channel).
    virtual int32_t Schedule(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual NotificationStatus Status(int32_t id) const = 0;
    virtual void Cancel(int32_t id) = 0;
};

const char* NotificationStatusName(NotificationStatus status);
const char* NotificationImportanceName(NotificationImportance importance);

}  // namespace brindle
