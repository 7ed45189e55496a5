// Writes a play in the window as a driver script that replays it headless: the input events
// exactly as the input system received them, frame by frame, what the window did to the app
// (its size, going to the background, losing focus), and the frames between them. The file is
// written as the play goes, so a crash leaves the play up to its last input.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace brindle {
struct InputEvent;
}

namespace brindle::app {

class PlayRecorder {
public:
    struct Header {
        uint32_t seed = 0;
        std::string startClock;  // ISO, whole seconds
        int width = 0, height = 0;
        std::string dataFolder;
        bool freshData = true;             // the play started on an empty data folder
        std::vector<std::string> options;  // further options the replay needs ("--ads", "fail")
    };

    // Opens `file` (replacing it) and writes the header; false with `error` when it cannot.
    bool Open(const std::string& file, const Header& header, std::string& error);
    bool open() const { return out_.is_open(); }
    // The input of one frame, called once each frame before the input system applies it.
    void OnFrame(const std::vector<InputEvent>& events);
    // A driver command for a window change that acts at once, before the next frame:
    // "size 540x960", "pause true", "focus false".
    void Note(const std::string& command);
    // The frames since the last input and a closing comment.
    void Finish();

    // One event as the driver command that queues it (pointer positions flipped to the
    // driver's top-left origin on a screen `height` pixels tall). Empty for typed text, which
    // `type` carries.
    static std::string CommandFor(const InputEvent& event, int height);
    // A number as the shortest text that reads back to the very same float.
    static std::string Number(double value);

private:
    void CatchUp(int64_t frame);
    void Line(const std::string& text);

    std::ofstream out_;
    int64_t frames_ = 0;   // frames seen
    int64_t written_ = 0;  // frames the script has advanced so far
};

}  // namespace brindle::app
