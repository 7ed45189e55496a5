// The SDK's log lines carry its name in front, so they stand out among the game's own; the two
// switches let a game silence the SDK's information or error lines.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/log.h"

namespace plover::Utils {

class Logger {
public:
    static constexpr std::string_view kPrefix = "<color=white>plover</color>:";
    static inline bool EnableInfos = true;
    static inline bool EnableErrors = true;

    static std::string Line(std::string_view text) { return std::string(kPrefix) + " " + std::string(text); }
    static void Info(std::string_view text) {
        if (EnableInfos) brindle::Log::Info(Line(text));
    }
    static void Error(std::string_view text) {
        if (EnableErrors) brindle::Log::Error(Line(text));
    }
};

}  // namespace plover::Utils

namespace plover {
using Utils::Logger;
}
