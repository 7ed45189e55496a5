// notifications.jsonl as a person or a crash may have left it: reading it back at start keeps
// what it can, and the notifications it restores are real ones.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/sdk/desktop_notifications.h"
#include "platform/sdk/jsonl_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunningEngine();
    fuzz::Run run;
    fuzz::WriteFile(fuzz::Scratch("notifications.jsonl"),
                    std::string_view(reinterpret_cast<const char*>(data), size));
    brindle::DesktopLocalNotifications n(
        std::make_shared<brindle::JsonLinesFile>("notifications.jsonl", fuzz::ScratchFolder()));
    n.Status(1);  // reads the file
    for (const auto& [id, pending] : n.pending()) {
        if (id <= 0) fuzz::Broken("a restored notification has no id");
        // Its moment must be one the log can write and read again.
        const auto again = brindle::DateTime::ParseIso(pending.notification.fireTime.ToIso());
        if (!again || *again != pending.notification.fireTime)
            fuzz::Broken("a restored moment does not read back:", pending.notification.fireTime.ToIso());
    }
    n.RegisterChannel({"channel_id", "Notification Channel", brindle::NotificationImportance::Default, "x"});
    const int32_t id =
        n.Schedule({"t", "x", "s", "l", brindle::DateTime::Now().AddSeconds(60)}, "channel_id");
    if (id <= 0 || n.pending().count(id) != 1) fuzz::Broken("a new notification was not scheduled");
    return 0;
}
