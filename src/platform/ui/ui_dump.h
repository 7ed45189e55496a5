// What the UI shows, as plain data for the test driver's dump: the active canvases, the
// visible buttons and the visible texts, in drawing order.
#pragma once

#include <string>
#include <vector>

namespace brindle {

struct UiDumpCanvas {
    std::string path;
    int sortingOrder = 0;
    bool worldSpace = false;  // placed in the world (labels over world objects) rather than over the screen
};

// A top-level node of a canvas (a screen, popup or bar) that is active and not faded out.
struct UiDumpPanel {
    std::string path;
    std::string canvas;
};

struct UiDumpButton {
    std::string id;
    std::string path;
    bool interactable = false;  // the button's own flag
    bool usable = false;        // interactable and not gated by a CanvasGroup: a press would click
    std::string label;          // plain text of the first Text on or below the button
};

struct UiDumpText {
    std::string path;
    std::string text;  // plain text, tags removed
};

struct UiDumpResult {
    std::vector<UiDumpCanvas> canvases;
    std::vector<UiDumpPanel> panels;
    std::vector<UiDumpButton> buttons;
    std::vector<UiDumpText> texts;
};

class UiDump {
public:
    // Visible means on an active node of an enabled canvas, enabled, and not faded to nothing
    // by CanvasGroups; texts also need some visible colour and a non-empty plain text.
    static UiDumpResult Collect();
};

}  // namespace brindle
