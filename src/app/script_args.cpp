// The driver's script language: splitting a script into checked lines, and reading the
// arguments of its commands.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/driver.h"
#include "app/script_args.h"

namespace brindle::app {

namespace {

struct CommandSpec {
    const char* name;
    int minArgs;
    int maxArgs;  // -1: the last argument takes the rest of the line
};

// clang-format off
const CommandSpec kCommands[] = {
    {"frames", 1, 1},     {"wait", 1, 1},       {"clock", 1, 1},      {"tap", 2, 2},
    {"tap-world", 2, 2},  {"press", 1, 1},      {"tap-node", 1, -1},  {"drag", 5, 5},
    {"key", 1, 1},        {"restart", 0, 0},    {"screenshot", 1, 1}, {"dump-state", 1, 1},
    {"dump-ui", 1, 1},    {"log", 1, 1},        {"expect", 3, -1},    {"set", 2, -1},
    {"quit", 0, 0},       {"data-dir", 1, 1},   {"type", 1, -1},      {"monkey", 1, 1},
    {"drag-node", 3, 3},   {"swipe", 1, 1},
    // Input queued for the next frame, without advancing: what a recording of a play is made of.
    {"pointer-down", 2, 2}, {"pointer-move", 2, 2}, {"pointer-up", 2, 2}, {"key-down", 1, 1},
    {"key-up", 1, 1},     {"scroll", 2, 2},
    // What the window does to the app: its size, going to the background, losing focus.
    {"size", 1, 1},       {"pause", 1, 1},      {"focus", 1, 1},
};
// clang-format on

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Everything after the first `skip` words of `line`, trimmed.
std::string RestAfter(const std::string& line, size_t skip) {
    size_t i = 0;
    for (size_t k = 0; k < skip; ++k) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    }
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t e = line.size();
    while (e > i && std::isspace(static_cast<unsigned char>(line[e - 1]))) --e;
    return line.substr(i, e - i);
}

bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && *end == '\0' && std::isfinite(out);
}

}  // namespace

ScriptParse ParseScript(const std::string& text, const std::vector<std::string>& extraCommands) {
    ScriptParse r;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // '#' starts a comment at the start of a line or after a space, outside double quotes,
        // so quoted values may hold it.
        size_t hash = std::string::npos;
        bool quoted = false;
        for (size_t k = 0; k < raw.size(); ++k) {
            if (raw[k] == '"') quoted = !quoted;
            if (!quoted && raw[k] == '#' &&
                (k == 0 || std::isspace(static_cast<unsigned char>(raw[k - 1])))) {
                hash = k;
                break;
            }
        }
        std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        auto words = Words(line);
        if (words.empty()) continue;
        ScriptLine sl{number, words[0], {}};
        const CommandSpec* spec = nullptr;
        for (auto& c : kCommands)
            if (sl.command == c.name) spec = &c;
        bool extra = false;
        for (auto& e : extraCommands) extra = extra || e == sl.command;
        if (!spec && !extra) {
            r.error = "line " + std::to_string(number) + ": unknown command '" + sl.command + "'";
            return r;
        }
        int n = static_cast<int>(words.size()) - 1;
        if (spec) {
            bool rest = spec->maxArgs < 0;
            if (n < spec->minArgs || (!rest && n > spec->maxArgs)) {
                r.error = "line " + std::to_string(number) + ": '" + sl.command + "' takes " +
                          (rest ? "at least " : "") + std::to_string(spec->minArgs) + " argument(s), got " +
                          std::to_string(n);
                return r;
            }
            if (rest) {
                // The last argument is the rest of the line (a value with spaces, a node name).
                for (int k = 1; k < spec->minArgs; ++k) sl.args.push_back(words[static_cast<size_t>(k)]);
                sl.args.push_back(RestAfter(line, static_cast<size_t>(spec->minArgs)));
            } else {
                sl.args.assign(words.begin() + 1, words.end());
            }
        } else {
            sl.args.assign(words.begin() + 1, words.end());
        }
        r.lines.push_back(std::move(sl));
    }
    return r;
}

std::string NumberArg(const std::string& text, const char* what, float& out) {
    return ParseFloat(text, out) ? "" : std::string(what) + " must be a number, got '" + text + "'";
}

std::string NumberArg(const std::string& text, const char* what, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(out) && std::fabs(out) < 1e7
               ? ""
               : std::string(what) + " must be a number, got '" + text + "'";
}

std::string FlagArg(const std::string& text, bool& out) {
    if (text != "true" && text != "false") return "needs true or false, got '" + text + "'";
    out = text == "true";
    return "";
}

std::string FrameCountArg(const std::string& text, int64_t& out) {
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || n < 0 || errno == ERANGE)
        return "frames needs a whole number of frames, got '" + text + "'";
    out = n;
    return "";
}

std::string WaitFramesArg(const std::string& text, int64_t& out) {
    float seconds = 0;
    if (auto e = NumberArg(text, "seconds", seconds); !e.empty()) return e;
    if (seconds < 0) return "wait needs a duration of zero or more seconds";
    // Beyond this many frames the count would not fit; no script waits 4,000 million years.
    if (seconds > 1e17f) return "wait needs a duration of at most 1e17 seconds, got '" + text + "'";
    out = static_cast<int64_t>(std::llround(seconds * 60.0));
    return "";
}

std::string ClockArg(const std::string& text, DateTime now, ClockMove& out) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        float seconds = 0;
        if (auto e = NumberArg(text, "clock offset", seconds); !e.empty()) return e;
        // The dates the game stores and reads back end at the year 9999.
        if (!DateTime::InRange(static_cast<double>(now.micros()) + static_cast<double>(seconds) * 1e6))
            return "clock " + text + " would move the date outside the years 1 to 9999";
        out = ClockMove{true, seconds, {}};
        return "";
    }
    if (auto t = DateTime::ParseIso(text)) {
        out = ClockMove{false, 0, *t};
        return "";
    }
    return "clock needs +SECONDS, -SECONDS or an ISO date-time of the years 1 to 9999, got '" + text + "'";
}

}  // namespace brindle::app
