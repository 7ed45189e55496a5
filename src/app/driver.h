// The test driver: runs a script of commands (frames, taps, presses, screenshots, state
// checks...) against a GameHost. Errors name the script line; a failed expect exits 1.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include "platform/engine/math.h"

namespace brindle::app {

class GameHost;

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
};

struct ScriptParse {
    std::vector<ScriptLine> lines;
    std::string error;  // "line N: ..." when the script is malformed
};

// Splits and checks a whole script before anything runs: unknown commands and wrong
// argument counts are reported with their line number. `extraCommands` are accepted as is.
ScriptParse ParseScript(const std::string& text, const std::vector<std::string>& extraCommands = {});

enum class DriverExit { Ok = 0, ExpectFailed = 1, ScriptError = 2 };

class Monkey;

class Driver {
public:
    Driver(GameHost& host, std::ostream& err);
    ~Driver();
    // Runs every line; stops at the first error or at quit.
    DriverExit Run(const std::vector<ScriptLine>& lines);
    DriverExit RunText(const std::string& text);
    // Runs each line of `in` as soon as it is read and answers it with one JSON line on `out`
    // ({"line": N, "ok": true}, or "ok": false with an "error"); a failing line does not stop
    // the session. Blank and comment lines get no answer. Ends at the end of the input or at
    // quit, with the exit of the first failure (Ok when every line succeeded).
    DriverExit RunInteractive(std::istream& in, std::ostream& out);
    // Where a script file's `dump-state -`, `dump-ui -` and `log -` write their JSON (one line
    // each); without it they fail. An interactive session puts it in the answer instead.
    void SetResultOutput(std::ostream* out) { resultOut_ = out; }

    // Runs one command: the error text, empty on success. An expect that fails sets expectFailed().
    std::string Execute(const ScriptLine& line);
    bool expectFailed() const { return expectFailed_; }
    bool quit() const { return quit_; }
    // The names of the commands game modules added (for ParseScript).
    std::vector<std::string> ExtraCommands() const;

private:
    std::string Tap(float x, float y);
    std::string Screenshot(const std::string& file);
    // The dumps write JSON to a file, or keep it as the command's result when the file is "-".
    std::string Emit(const std::string& file, const nlohmann::json& doc);
    std::string DumpState(const std::string& file);
    std::string DumpUi(const std::string& file);
    std::string WriteLog(const std::string& file);
    std::string Expect(const std::vector<std::string>& args);
    std::string Set(const std::vector<std::string>& args);
    std::string TapNode(const std::string& name);
    std::string DragNode(const std::string& from, const std::string& to, const std::string& seconds);
    // The active node of that name and its centre in screen pixels (origin bottom-left).
    std::string NodeOnScreen(const std::string& name, Vec2& screen);
    std::string Drag(float x0, float y0, float x1, float y1, float seconds);
    std::string Queue(const ScriptLine& line);
    std::string RunMonkey(const std::string& count);
    std::string OutPath(const std::string& file) const;
    void Frames(int64_t n);

    GameHost& host_;
    std::ostream& err_;
    std::ostream* resultOut_ = nullptr;
    std::string result_;  // compact JSON of the last command's "-" dump; empty when none
    std::unique_ptr<Monkey> monkey_;
    bool expectFailed_ = false;
    bool quit_ = false;
};

}  // namespace brindle::app
