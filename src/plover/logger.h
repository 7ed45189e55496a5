// The SDK's log lines carry its name in front, so they stand out among the game's own.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/log.h"

namespace plover {

class Logger {
public:
    static constexpr std::string_view kPrefix = "<color=white>plover</color>: ";
    static void Info(std::string_view text) { brindle::Log::Info(std::string(kPrefix) + std::string(text)); }
    static void Error(std::string_view text) {
        brindle::Log::Error(std::string(kPrefix) + std::string(text));
    }
};

}  // namespace plover
