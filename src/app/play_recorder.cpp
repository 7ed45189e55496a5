/*
 * Writes input events and window changes as lines of a driver script, keeping the script's place
 * in time level with the play. Two counters do this: frames_ counts the calls of OnFrame, and
 * written_ counts the frames the script has advanced. CatchUp writes their difference as a
 * `frames` line before a command goes out. Until Open succeeds, OnFrame just counts, and Note and
 * Finish do nothing.
 */
#include "app/play_recorder.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace brindle::app {

namespace {

// The replay's command line, each word quoted only when it needs it.
std::string Word(const std::string& w) {
    // An empty word must be quoted too, or it would vanish from the command line.
    if (!w.empty() && w.find_first_of(" \t'\"\\$`") == std::string::npos) return w;
    std::string out = "'";
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    for (char c : w) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::string PlayRecorder::Number(double value) {
    // Whole values print without a fraction, 540.0 as "540"; the bound keeps the cast within long
    // long.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buf[40];
    // Seventeen significant digits are enough for a double to read back unchanged.
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

std::string PlayRecorder::CommandFor(const InputEvent& e, int height) {
    // The driver flips y back in double, which gives the float recorded here exactly (for any
    // position but fractions finer than 1/65536 of a pixel, which no screen reports).
    auto point = [&] {
        // With a height of 960, a y of 200 is written as 760. The cast makes the subtraction run
        // in double; int minus float would be rounded to float.
        return Number(e.position.x) + " " + Number(static_cast<double>(height) - e.position.y);
    };
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            return "pointer-down " + point();
        case InputEvent::Type::PointerMove:
            return "pointer-move " + point();
        case InputEvent::Type::PointerUp:
            return "pointer-up " + point();
        case InputEvent::Type::Scroll:
            return "scroll " + Number(e.scroll.x) + " " + Number(e.scroll.y);
        case InputEvent::Type::KeyDown:
            // A key without a name gives an empty command, which OnFrame leaves out.
            return e.key.empty() ? "" : "key-down " + e.key;
        case InputEvent::Type::KeyUp:
            return e.key.empty() ? "" : "key-up " + e.key;
        case InputEvent::Type::Text:
            return "";
    }
    return "";
}

bool PlayRecorder::Open(const std::string& file, const Header& h, std::string& error) {
    out_.open(file, std::ios::out | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + file;
        return false;
    }
    std::string size = std::to_string(h.width) + "x" + std::to_string(h.height);
    std::string replay = "brindle --headless --seed " + std::to_string(h.seed) + " --clock " + h.startClock +
                         " --size " + size;
    for (auto& o : h.options) replay += " " + Word(o);
    replay += h.freshData ? " --data-dir DIR --fresh-data" : " --data-dir COPY";
    replay += " --script " + Word(file);
    Line("# A play recorded in the window, at a fixed 60 frames a second of game and wall-clock time.");
    Line("# seed " + std::to_string(h.seed) + ", start clock " + h.startClock + ", window " + size);
    if (h.freshData)
        Line("# It started on an empty data folder.");
    else
        Line("# It started on the data in " + h.dataFolder + ": replay it on a copy of that folder (COPY).");
    Line("# replay: " + replay);
    return true;
}

void PlayRecorder::Line(const std::string& text) {
    out_ << text << "\n";
}

// With 4 frames written and `frame` at 10 this writes "frames 6"; when they are equal it writes
// nothing. written_ does not pass frames_, so the script has no need to go back.
void PlayRecorder::CatchUp(int64_t frame) {
    if (frame > written_) Line("frames " + std::to_string(frame - written_));
    written_ = frame;
}

void PlayRecorder::Note(const std::string& command) {
    if (!out_.is_open()) return;
    CatchUp(frames_);
    Line(command);
    out_.flush();
}

void PlayRecorder::OnFrame(const std::vector<InputEvent>& events) {
    // The count before this frame is also its index. Events of frame 120 follow once the script
    // has advanced 120 frames, and the frame that applies them is made up by a later `frames` line
    // or by `type`.
    const int64_t frame = frames_++;
    if (!out_.is_open() || events.empty()) return;
    CatchUp(frame);
    std::string typed;
    for (const InputEvent& e : events) {
        // Typed text is gathered and written last, since `type` advances a frame and would push
        // later events of this frame into the next.
        if (e.type == InputEvent::Type::Text)
            typed += e.text;
        else if (std::string c = CommandFor(e, Screen::height()); !c.empty())
            Line(c);
    }
    if (!typed.empty()) {
        // As a JSON string, with its quotes escaped as \u0022 so that a '#' after one never
        // reads as a comment. `type` queues it with the rest and advances this frame.
        std::string text =
            nlohmann::json(typed).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::string safe;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) {
                safe += text[i + 1] == '"' ? std::string("\\u0022") : text.substr(i, 2);
                ++i;
            } else {
                safe += text[i];
            }
        }
        Line("type " + safe);
        // `type` has played this frame already, so the next CatchUp must not count it again.
        written_ = frame + 1;
    }
    out_.flush();
}

void PlayRecorder::Finish() {
    if (!out_.is_open()) return;
    // Writes the quiet frames after the last input, so the replay lasts as long as the play.
    CatchUp(frames_);
    Line("# end of the play: " + std::to_string(frames_) + " frames");
    out_.close();
}

}  // namespace brindle::app
