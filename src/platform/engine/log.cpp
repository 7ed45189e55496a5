/*
 * Keeps one process-wide log state behind a mutex, and Write feeds both of its outputs. The echo
 * to stderr can be switched off or limited by level, while the capture takes lines of every level
 * regardless. Readers get copies or counts made under the lock.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace brindle {

namespace {
constexpr size_t kCaptureLimit = 20000;
struct LogState {
    std::mutex mutex;  // the HTTP worker may log; everything else is on the main thread
    std::deque<LogEntry> lines;
    bool echo = true;
    LogLevel minEcho = LogLevel::Info;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo && level >= s.minEcho) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    s.lines.push_back({level, std::string(text)});
    if (s.lines.size() > kCaptureLimit) s.lines.pop_front();
}

std::vector<LogEntry> Log::Captured() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

void Log::ClearCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

// Takes no lock itself: Count locks the same non-recursive mutex, so holding it here would
// deadlock.
bool Log::Contains(std::string_view text) { return Count(text) > 0; }

// Counts matching lines, not occurrences, so a line holding the text twice adds one.
int Log::Count(std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (auto& l : s.lines) n += l.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

void Log::SetEcho(bool toStderr) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

void Log::SetMinimumEchoLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minEcho = level;
}

}  // namespace brindle
