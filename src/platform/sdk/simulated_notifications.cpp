/*
 * Keeps notifications in a map by id and derives their status from the wall clock, so nothing has
 * to run when one falls due. The public calls start with Loaded, which lets a derived class put
 * back earlier entries through Restore before ids are looked up or handed out. Schedule needs a
 * channel registered beforehand.
 */
#include "platform/sdk/simulated_notifications.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace brindle {

const char* NotificationStatusName(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unknown:
            return "Unknown";
        case NotificationStatus::Scheduled:
            return "Scheduled";
        case NotificationStatus::Delivered:
            return "Delivered";
    }
    return "Unknown";
}

const char* NotificationImportanceName(NotificationImportance importance) {
    switch (importance) {
        case NotificationImportance::Low:
            return "Low";
        case NotificationImportance::Default:
            return "Default";
        case NotificationImportance::High:
            return "High";
    }
    return "Default";
}

void SimulatedLocalNotifications::CancelAllDisplayed() {
    Loaded();
    Note("CancelAllDisplayed", {});
    const DateTime now = DateTime::Now();
    // The ids are gathered first because erasing inside the range loop would invalidate its
    // iterator.
    std::vector<int32_t> shown;
    for (auto& [id, p] : pending_)
        if (p.notification.fireTime <= now) shown.push_back(id);
    for (int32_t id : shown) {
        pending_.erase(id);
        Removed(id);
    }
}

void SimulatedLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    Loaded();
    Note("RegisterChannel",
         {channel.id, channel.name, NotificationImportanceName(channel.importance), channel.description});
    // Registering an id again replaces the earlier channel.
    channels_[channel.id] = channel;
}

int32_t SimulatedLocalNotifications::Schedule(const LocalNotification& n, const std::string& channelId) {
    Loaded();
    if (!channels_.count(channelId)) {
        Note("Schedule", {channelId, n.title, n.text, n.smallIcon, n.largeIcon, n.fireTime.ToIso(), "0"});
        Log::Warning("Notification '" + n.title + "' not scheduled: channel '" + channelId +
                     "' is not registered");
        // 0 can stand for a refusal because TakeId starts at 1 and wraps to 1.
        return 0;
    }
    const int32_t id = TakeId();
    Note("Schedule",
         {channelId, n.title, n.text, n.smallIcon, n.largeIcon, n.fireTime.ToIso(), std::to_string(id)});
    // The reference stays good for the call below, as map nodes do not move.
    Pending& p = pending_[id] = Pending{n, channelId};
    Scheduled(id, p);
    return id;
}

NotificationStatus SimulatedLocalNotifications::Status(int32_t id) const {
    // Reading back what earlier runs scheduled fills a cache; the answer is what it always was.
    const_cast<SimulatedLocalNotifications*>(this)->Loaded();
    auto it = pending_.find(id);
    if (it == pending_.end()) return NotificationStatus::Unknown;
    // A fire time equal to now counts as delivered, the same test CancelAllDisplayed uses.
    return it->second.notification.fireTime <= DateTime::Now() ? NotificationStatus::Delivered
                                                               : NotificationStatus::Scheduled;
}

void SimulatedLocalNotifications::Cancel(int32_t id) {
    Loaded();
    Note("Cancel", {std::to_string(id)});
    // Works for scheduled and delivered entries alike; an unknown id is ignored, and Removed is
    // not called.
    pending_.erase(id);
}

void SimulatedLocalNotifications::Restore(int32_t id, Pending entry) {
    pending_[id] = std::move(entry);
    // Not id + 1: a restored id may be the largest there is.
    nextId_ = std::max(nextId_, id);
}

int32_t SimulatedLocalNotifications::TakeId() {
    // Ids are positive 32-bit numbers; after the largest the count goes round, past those in use.
    for (;;) {
        // After Restore(7, ...) the count stands at 7, which is taken, so the next round gives 8.
        // INT32_MAX is handed out if free and the count moves to 1, since adding one would
        // overflow.
        const int32_t id = nextId_;
        nextId_ = id == INT32_MAX ? 1 : id + 1;
        if (!pending_.count(id)) return id;
    }
}

}  // namespace brindle
