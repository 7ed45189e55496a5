/*
 * Keeps a running record of notification calls as JSON lines and replays that record into the base
 * class. Note, Scheduled and Removed each build one line with NewLine and append it through the
 * shared JsonLinesFile. Loaded goes the other way: it walks the lines in file order and turns
 * Schedule into Restore, and Cancel or Removed into ForgetRestored. The field names written by the
 * first three must therefore match the ones Loaded reads.
 */
#include "platform/sdk/desktop_notifications.h"

#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/sdk/jsonl_file.h"

namespace brindle {

namespace {
using Line = nlohmann::ordered_json;
// A person may edit the file, so every field is read for what it is, never assumed.
std::string Text(const Line& l, const char* key) {
    auto it = l.find(key);
    return it != l.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Gives 0 for an id that is missing, not an integer or outside 1..INT32_MAX, so 0 means "no usable
// id". The value is read as 64 bits first, so 2147483648 yields 0 instead of wrapping to a
// negative id.
int32_t Id(const Line& l) {
    auto it = l.find("id");
    if (it == l.end() || !it->is_number_integer()) return 0;
    auto v = it->get<int64_t>();
    return v > 0 && v <= INT32_MAX ? static_cast<int32_t>(v) : 0;
}

// ordered_json keeps insertion order, so time and call lead every line.
Line NewLine(const char* call) {
    Line l;
    l["time"] = DateTime::Now().ToIso();
    l["call"] = call;
    return l;
}
}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(std::shared_ptr<JsonLinesFile> file)
    : file_(std::move(file)) {}
DesktopLocalNotifications::~DesktopLocalNotifications() = default;

void DesktopLocalNotifications::Loaded() {
    if (loaded_) return;
    // Set before the replay, so the file is replayed once per object and a nested call returns at
    // once.
    loaded_ = true;
    for (const Line& l : file_->ReadAll()) {
        // A line such as 42 or [1] is valid JSON and passes ReadAll, but has no fields to read.
        if (!l.is_object()) continue;
        const std::string call = Text(l, "call");
        const int32_t id = Id(l);
        // Also passes over refused schedules, which are written without an id, and RegisterChannel
        // lines, whose id is text.
        if (id <= 0) continue;
        if (call == "Schedule") {
            // A line whose moment cannot be read would fire at a made-up time, or never.
            auto fireTime = DateTime::ParseIso(Text(l, "fireTime"));
            if (!fireTime) {
                Log::Warning("notifications.jsonl: notification " + std::to_string(id) +
                             " is skipped: its fireTime is not a date-time between the years 1 and 9999");
                continue;
            }
            LocalNotification n;
            n.title = Text(l, "title");
            n.text = Text(l, "text");
            n.smallIcon = Text(l, "smallIcon");
            n.largeIcon = Text(l, "largeIcon");
            n.fireTime = *fireTime;
            Restore(id, Pending{n, Text(l, "channel")});
        } else if (call == "Cancel" || call == "Removed") {
            ForgetRestored(id);
        }
    }
}

// Schedules and cancels are written by the hooks below, with their outcome.
void DesktopLocalNotifications::Note(const std::string& method, std::vector<std::string> args) {
    if (method == "CancelAllDisplayed") {
        file_->Append(NewLine("CancelAllDisplayed"));
    } else if (method == "RegisterChannel" && args.size() == 4) {
        Line l = NewLine("RegisterChannel");
        l["id"] = args[0];
        l["name"] = args[1];
        l["importance"] = args[2];
        l["description"] = args[3];
        file_->Append(l);
    } else if (method == "Cancel" && args.size() == 1) {
        Line l = NewLine("Cancel");
        // Turned back into a number because Id accepts only JSON integers; the text "7" would
        // replay as 0 and the cancel would be lost.
        l["id"] = std::atoi(args[0].c_str());
        file_->Append(l);
    } else if (method == "Schedule" && args.size() == 7 && args[6] == "0") {
        // Only the refused call is written here; any other Schedule outcome writes nothing in
        // Note.
        Line l = NewLine("Schedule");
        l["channel"] = args[0];
        l["title"] = args[1];
        l["refused"] = "channel not registered";
        file_->Append(l);
    }
}

void DesktopLocalNotifications::Scheduled(int32_t id, const Pending& p) {
    Line l = NewLine("Schedule");
    l["id"] = id;
    l["channel"] = p.channel;
    l["title"] = p.notification.title;
    l["text"] = p.notification.text;
    l["smallIcon"] = p.notification.smallIcon;
    l["largeIcon"] = p.notification.largeIcon;
    // Loaded reads this back with ParseIso and skips the whole notification if that fails.
    l["fireTime"] = p.notification.fireTime.ToIso();
    file_->Append(l);
}

void DesktopLocalNotifications::Removed(int32_t id) {
    Line l = NewLine("Removed");
    l["id"] = id;
    file_->Append(l);
}

}  // namespace brindle
