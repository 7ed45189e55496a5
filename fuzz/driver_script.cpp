// A driver script: the parser either names the line it refuses or gives lines whose arguments
// the argument readers check, and every date a clock move reaches can be written and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/json_path.h"
#include "app/script_args.h"
#include "fuzz_support.h"

using namespace brindle::app;

// Parses each input as a script and hands the arguments of accepted lines to the readers for their
// commands, with no driver or game host behind them. A refused script ends the run early.
// Otherwise the lines are checked one by one and share only a fixed starting time.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunningEngine();
    fuzz::Run run;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The town adds these two commands of its own.
    const ScriptParse parse = ParseScript(text, {"ads", "language"});
    if (!parse.error.empty()) {
        if (parse.error.rfind("line ", 0) != 0) fuzz::Broken("a parse error names no line:", parse.error);
        return 0;
    }
    // A constant time keeps a run repeatable, since relative clock moves count from it.
    const brindle::DateTime now = brindle::DateTime::FromCivil(2027, 3, 1, 10, 0, 0);
    for (const ScriptLine& line : parse.lines) {
        const auto& a = line.args;
        const std::string& c = line.command;
        float v = 0;
        int64_t n = 0;
        std::string error;
        if (c == "frames") {
            // at() throws when an argument is missing and nothing here catches it, so a line
            // accepted with too few arguments stops the fuzzer.
            FrameCountArg(a.at(0), n);
        } else if (c == "wait") {
            // An empty message means the argument was accepted; only then does the frame count
            // matter, and 0 is allowed.
            if (WaitFramesArg(a.at(0), n).empty() && n < 0) fuzz::Broken("a wait goes back in time");
        } else if (c == "clock") {
            ClockMove move;
            if (!ClockArg(a.at(0), now, move).empty()) continue;
            // A relative move of 3600 seconds gives 11:00 on 1 March 2027.
            const brindle::DateTime at = move.relative ? now.AddSeconds(move.seconds) : move.at;
            const auto again = brindle::DateTime::ParseIso(at.ToIso());
            if (!again || *again != at)
                fuzz::Broken("a moved clock reads a date that does not read back:", at.ToIso());
        } else if (c == "tap" || c == "tap-world" || c == "drag") {
            for (const auto& arg : a) NumberArg(arg, "x", v);
        } else if (c == "expect" || c == "set") {
            auto steps = ParseJsonPath(a.at(0), error);
            if (!steps && error.empty()) fuzz::Broken("a refused path gives no reason");
            nlohmann::json doc = nlohmann::json::object();
            // With exceptions off, malformed JSON becomes a discarded value, which the test below
            // skips.
            const nlohmann::json value =
                c == "set" ? nlohmann::json::parse(a.at(1), nullptr, false) : ParseScriptValue(a.at(2));
            if (steps && !value.is_discarded()) {
                // The document starts empty, so the assignment has to build the whole path. A
                // refused assignment is fine.
                if (AssignJsonPath(doc, *steps, value, error) && !FindJsonPath(doc, *steps))
                    fuzz::Broken("a value set at a path is not found there:", a.at(0));
                if (c == "expect") CompareJson(value, a.at(1), value, error);
            }
        }
    }
    return 0;
}
