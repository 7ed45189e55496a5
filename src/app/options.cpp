/*
 * Turns the command-line words into an AppOptions value, or into one error text. ParseOptions
 * reads the words from left to right and stops at the first bad one. Rules about combinations of
 * options wait until the loop has ended, so the order in which the user gave the options does not
 * affect them. Options meant for game modules are not interpreted here: they go into `extra` as
 * name and value pairs, which ExtraOption searches.
 */
#include "app/options.h"

#include <cstdlib>

#include "platform/engine/clock.h"

namespace brindle::app {

namespace {
// Options that take a value and that game modules interpret themselves.
const char* const kExtraOptions[] = {"--ads", "--plover-server"};

// The number has to fill the text: strtoll leaves `end` at the first character it did not read, so
// "12x" and "abc" fail there. `out` is written on success alone. A value too large for long long
// comes back as the type's limit, not as a failure, and the range checks of --seed and --size then
// refuse it.
bool ParseInt(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = v;
    return true;
}
}  // namespace

std::string UsageText() {
    return "usage: brindle [--headless] [--script FILE|-] [--interactive] [--record FILE] [--data-dir DIR]\n"
           "               [--seed N] [--size WxH] [--shell] [--frames N] [--clock ISO] [--out-dir DIR]\n"
           "               [--fresh-data] [--ads available|unavailable|fail|skip] [--debug-tools]\n"
           "               [--plover-server URL] [--until-town]\n"
           "  --headless     run the game loop without a display (60 frames per game second)\n"
           "  --script FILE  run a driver script (one command a line; see README.md)\n"
           "  --script -     read commands from standard input, run each as it arrives and answer\n"
           "                 each with one JSON line on standard output\n"
           "  --interactive  the same as --headless --script -\n"
           "  --record FILE  play in the window and write what you do as a driver script that\n"
           "                 replays it headless\n"
           "  --data-dir DIR keep saves and preferences in DIR\n"
           "  --seed N       seed of the random generator\n"
           "  --size WxH     screen size in pixels (window default 540x960, headless 1080x1920)\n"
           "  --shell        start the service shell instead of the town\n"
           "  --showcase     open the engine showcase scene\n"
           "  --debug-tools  show the testers' controls (the daily reward's +1 h and +24 h)\n"
           "  --plover-server URL  the advertising SDK's content server (e.g. ./dev serve's address)\n"
           "  --until-town   quit after the first frame that shows the town, saying when (benchmarks)\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    // Takes the word after the option at `i` and moves `i` onto it, so that the loop's own ++i
    // goes on to the next option instead of reading the value as one. When the words run out it
    // sets r.error, which ends the loop, and the null result makes the caller skip its assignment.
    auto need = [&](size_t& i, const std::string& name) -> const std::string* {
        if (i + 1 >= args.size()) {
            r.error = name + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    bool interactive = false;
    for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--until-town") {
            o.untilTown = true;
        } else if (a == "--shell") {
            o.shell = true;
        } else if (a == "--showcase") {
            o.showcase = true;
        } else if (a == "--debug-tools") {
            o.debugTools = true;
        } else if (a == "--fresh-data") {
            o.freshData = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--script") {
            if (auto* v = need(i, a)) o.script = *v;
        } else if (a == "--interactive") {
            o.headless = true;
            // Just noted here, because a --script may still follow; the two are compared after the
            // loop.
            interactive = true;
        } else if (a == "--record") {
            if (auto* v = need(i, a)) o.record = *v;
        } else if (a == "--data-dir") {
            if (auto* v = need(i, a)) o.dataDir = *v;
        } else if (a == "--out-dir") {
            if (auto* v = need(i, a)) o.outDir = *v;
        } else if (a == "--seed") {
            if (auto* v = need(i, a)) {
                int64_t n;
                // `n` has no value until ParseInt succeeds, so ParseInt must stay first in this
                // condition. The upper bound is the largest uint32_t, so the cast below loses
                // nothing: 4294967295 passes and 4294967296 is refused.
                if (!ParseInt(*v, n) || n < 0 || n > 0xffffffffLL)
                    r.error = "--seed needs a whole number, got '" + *v + "'";
                else
                    o.seed = static_cast<uint32_t>(n);
            }
        } else if (a == "--frames") {
            if (auto* v = need(i, a)) {
                if (!ParseInt(*v, o.frames) || o.frames < 0)
                    r.error = "--frames needs a whole number, got '" + *v + "'";
            }
        } else if (a == "--clock") {
            if (auto* v = need(i, a)) {
                // The date is parsed here just to report a bad one early; the option keeps the
                // text.
                if (!DateTime::ParseIso(*v))
                    r.error = "--clock needs a date-time like 2026-12-23T10:00:00, got '" + *v + "'";
                else
                    o.clock = *v;
            }
        } else if (a == "--size") {
            if (auto* v = need(i, a)) {
                auto x = v->find('x');
                int64_t w = 0, h = 0;
                // "540x960" splits at index 3 into "540" and "960". A second 'x', as in
                // "540x960x2", leaves "960x2", which ParseInt refuses, as it does the empty half
                // of "x960". The limits also make the casts to int below lossless.
                if (x == std::string::npos || !ParseInt(v->substr(0, x), w) ||
                    !ParseInt(v->substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                    r.error = "--size needs WIDTHxHEIGHT between 64 and 8192, got '" + *v + "'";
                } else {
                    o.width = static_cast<int>(w);
                    o.height = static_cast<int>(h);
                }
            }
        } else {
            bool known = false;
            for (const char* e : kExtraOptions) {
                if (a == e) {
                    // Set before the value is fetched, so that "--ads" as the last word reports a
                    // missing value and not an unknown option.
                    known = true;
                    if (auto* v = need(i, a)) {
                        // Name and value are pushed together, which keeps `extra` at an even
                        // length as ExtraOption expects. The name loses its dashes: "--ads fail"
                        // is stored as "ads", "fail".
                        o.extra.push_back(a.substr(2));
                        o.extra.push_back(*v);
                    }
                }
            }
            if (!known) r.error = "unknown option '" + a + "'";
        }
    }
    // This runs before the two checks below because it fills in the script they look at.
    // --interactive has already set headless, so it passes the --script check, but together with
    // --record it is refused.
    if (r.error.empty() && interactive) {
        if (!o.script.empty() && o.script != "-")
            r.error = "--interactive reads its commands from standard input, not from a --script file";
        o.script = "-";
    }
    // A window plays by hand and would leave a script unread: say so instead of ignoring it.
    if (r.error.empty() && !o.script.empty() && !o.headless)
        r.error =
            "--script runs the game headless: add --headless (a play in the window is recorded with "
            "--record)";
    if (r.error.empty() && !o.record.empty() && o.headless)
        r.error = "--record records a play in the window; a headless run is a script already";
    return r;
}

// Steps over names two at a time, so a value that happens to equal `name` is not taken for one.
// When an option was given twice the first value is returned, unlike the plain options above,
// where the last one stays.
std::optional<std::string> ExtraOption(const AppOptions& options, const std::string& name) {
    for (size_t i = 0; i + 1 < options.extra.size(); i += 2)
        if (options.extra[i] == name) return options.extra[i + 1];
    return std::nullopt;
}

}  // namespace brindle::app
