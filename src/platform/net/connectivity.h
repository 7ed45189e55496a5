// Whether the game believes the internet is reachable. The answer is "yes" unless a test or
// the driver overrides it (for the current engine); the game only uses it to decide whether to
// try online features. Main thread only.
#pragma once

#include <optional>

namespace brindle {

class Connectivity {
public:
    static bool IsReachable();
    // A value forces the answer; nullopt returns to the default.
    static void SetOverride(std::optional<bool> reachable);
    static std::optional<bool> currentOverride();
};

}  // namespace brindle
