// Desktop stand-in of local notifications: every call is appended as a JSON line to
// notifications.jsonl in the data folder, and what earlier runs scheduled is read back from
// it, so ids stay unique and the status of an old notification is still known after a restart.
#pragma once

#include <memory>

#include "platform/sdk/simulated_notifications.h"

namespace brindle {

class JsonLinesFile;

class DesktopLocalNotifications : public SimulatedLocalNotifications {
public:
    explicit DesktopLocalNotifications(std::shared_ptr<JsonLinesFile> file);
    ~DesktopLocalNotifications() override;

protected:
    void Note(const std::string& method, std::vector<std::string> args) override;
    void Scheduled(int32_t id, const Pending& entry) override;
    void Removed(int32_t id) override;
    void Loaded() override;

private:
    std::shared_ptr<JsonLinesFile> file_;
    bool loaded_ = false;
};

}  // namespace brindle
