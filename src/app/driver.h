// The test driver: runs a script of commands (frames, taps, presses, screenshots, state
// checks...) against a GameHost. Errors name the script line; a failed expect exits 1.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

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

class Driver {
public:
    Driver(GameHost& host, std::ostream& err);
    // Runs every line; stops at the first error or at quit.
    DriverExit Run(const std::vector<ScriptLine>& lines);
    DriverExit RunText(const std::string& text);

private:
    // Each returns an error text (empty on success); expect failures set expectFailed_.
    std::string Execute(const ScriptLine& line);
    std::string Tap(float x, float y);
    std::string Screenshot(const std::string& file);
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
    std::string OutPath(const std::string& file) const;
    void Frames(int64_t n);

    GameHost& host_;
    std::ostream& err_;
    bool expectFailed_ = false;
    bool quit_ = false;
};

}  // namespace brindle::app
