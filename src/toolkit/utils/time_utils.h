// Wall-clock seconds and countdown texts.
#pragma once

#include <cstdint>
#include <string>

namespace VAdiva::Modules::Utils {

class TimeUtils {
public:
    // Unix time in whole seconds, from the engine's current clock (UTC).
    static int64_t NowSeconds();

    // "{0:00}:{1:00}:{2:00}" (hours, minutes, seconds) with hours, else "{0:00}:{1:00}"
    // (minutes, seconds) with whole hours dropped: 3700 gives "01:40". A negative count
    // (a countdown that ran past its end) shows as zero rather than as "-1:-40".
    static std::string TransformSecondsToTimerString(int64_t seconds, bool includeHours);
};

}  // namespace VAdiva::Modules::Utils
