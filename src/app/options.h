// Command-line options of the game executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brindle::app {

struct AppOptions {
    bool headless = false;
    bool shell = false;            // start the service shell instead of the town
    bool showcase = false;         // open the engine showcase instead of the game
    bool debugTools = false;       // show the testers' controls in the town's panels
    std::string script;  // driver script file; "-": commands from standard input, answered as they run
    std::string record;  // window runs: the driver script the play is recorded to
    std::string dataDir;           // persistent data folder; empty: the per-user folder
    bool freshData = false;        // empty the data folder before starting (scenario tests)
    std::string outDir;            // where relative screenshot/dump paths go; empty: current folder
    std::optional<uint32_t> seed;
    int width = 0, height = 0;     // 0: the default of the mode (window 540x960, headless 1080x1920)
    int64_t frames = 0;            // headless without a script: frames to run (0: until quit)
    bool untilTown = false;        // quit after the first frame that shows the town (start-up benchmark)
    std::string clock;             // ISO local date-time the wall clock starts at
    std::vector<std::string> extra;  // "--name value" options that game modules read (e.g. --ads)
    bool help = false;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when parsing succeeded
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
// The value of an extra option ("--ads fail" gives "fail" for "ads"), if given.
std::optional<std::string> ExtraOption(const AppOptions& options, const std::string& name);

}  // namespace brindle::app
