// The engine log: information, warning and error lines to stderr and to an in-memory
// capture that tests and the driver read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brindle {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // The capture keeps the most recent lines only, so a long session cannot grow it without bound.
    static std::vector<LogEntry> Captured();
    static void ClearCapture();
    static bool Contains(std::string_view text);
    static int Count(std::string_view text);
    static void SetEcho(bool toStderr);
    static void SetMinimumEchoLevel(LogLevel level);
    static const char* LevelName(LogLevel level);
};

}  // namespace brindle
