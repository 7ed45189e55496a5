// What the desktop and recording stand-ins of local notifications share: channels,
// notifications pending by id, and their status read against the wall clock (scheduled until
// their time, delivered after).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/local_notifications.h"

namespace brindle {

class SimulatedLocalNotifications : public ILocalNotifications {
public:
    void CancelAllDisplayed() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int32_t Schedule(const LocalNotification& notification, const std::string& channelId) override;
    NotificationStatus Status(int32_t id) const override;
    void Cancel(int32_t id) override;

    struct Pending {
        LocalNotification notification;
        std::string channel;
    };
    // Scheduled or delivered and not yet removed, by id.
    const std::map<int32_t, Pending>& pending() const { return pending_; }
    const std::map<std::string, NotificationChannel>& channels() const { return channels_; }

protected:
    // Each call with its outcome (`id` of a schedule, 0 when refused).
    virtual void Note(const std::string& method, std::vector<std::string> args) {}
    virtual void Scheduled(int32_t id, const Pending& entry) {}
    // A notification already shown, removed by CancelAllDisplayed.
    virtual void Removed(int32_t id) {}
    virtual void Loaded() {}
    // For a derived class restoring what an earlier run scheduled.
    void Restore(int32_t id, Pending entry);
    void ForgetRestored(int32_t id) { pending_.erase(id); }

private:
    int32_t TakeId();

    std::map<std::string, NotificationChannel> channels_;
    std::map<int32_t, Pending> pending_;
    int32_t nextId_ = 1;
};

}  // namespace brindle
