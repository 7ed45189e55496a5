/*
 * Derives whole seconds from the engine clock's microseconds and splits a count of seconds into
 * timer fields.
 */
#include "toolkit/utils/time_utils.h"

#include "platform/engine/clock.h"
#include "platform/engine/format.h"

namespace VAdiva::Modules::Utils {

int64_t TimeUtils::NowSeconds() {
    int64_t us = brindle::DateTime::UtcNow().micros();
    // Floor, not truncation, so a moment just before 1970 is -1 and not 0.
    int64_t s = us / 1000000;
    // For -1500000 the division gives -1 with remainder -500000, so one more is taken off to reach
    // -2.
    if (us % 1000000 < 0) --s;
    return s;
}

std::string TimeUtils::TransformSecondsToTimerString(int64_t seconds, bool includeHours) {
    if (seconds < 0) seconds = 0;
    int64_t h = seconds / 3600;
    int64_t m = (seconds % 3600) / 60;
    int64_t s = seconds % 60;
    // Hours do not wrap at 24: 90000 seconds gives "25:00:00".
    if (includeHours) return brindle::Format("{0:00}:{1:00}:{2:00}", h, m, s);
    return brindle::Format("{0:00}:{1:00}", m, s);
}

}  // namespace VAdiva::Modules::Utils
