// Reading the arguments of driver script commands (numbers, frame counts, clock moves) without
// running anything, so a script's values are checked the same way in the driver and in tests.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/clock.h"

namespace brindle::app {

// Each returns an empty text on success, else the error naming the argument.
// A finite number.
std::string NumberArg(const std::string& text, const char* what, float& out);
// The same in double, so that a recorded pointer position comes back to the very float it was
// (the y flip is exact in double); at most 1e7 either way.
std::string NumberArg(const std::string& text, const char* what, double& out);
// "true" or "false".
std::string FlagArg(const std::string& text, bool& out);
// "frames N": a whole number of zero or more.
std::string FrameCountArg(const std::string& text, int64_t& out);
// "wait S": zero or more seconds, as a count of 60 Hz frames.
std::string WaitFramesArg(const std::string& text, int64_t& out);

// "clock +S", "clock -S" or "clock ISO", read against the clock's current reading `now`.
struct ClockMove {
    bool relative = false;
    float seconds = 0;  // relative
    DateTime at;        // absolute
};
std::string ClockArg(const std::string& text, DateTime now, ClockMove& out);

}  // namespace brindle::app
