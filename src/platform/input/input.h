// Pointer and key input for the current frame. One pointer: the mouse or touch 0. Screen
// positions are in pixels with the origin bottom-left, y up. The state is filled once a frame
// from an InputSource (SDL events in a window, the script of the test driver headless).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace brindle {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// What a source reports; the input system turns the events of one frame into that frame's state.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, Scroll, KeyDown, KeyUp, Text };
    Type type = Type::PointerMove;
    Vec2 position;       // pointer events, screen pixels, origin bottom-left
    Vec2 scroll;         // Scroll: wheel steps (y up positive)
    std::string key;     // key events: lower-case name ("escape", "a", "space", "left"...)
    std::string text{};  // Text: the characters typed, UTF-8
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the last call.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

// Events pushed by code: the driver, tests.
class ScriptedInputSource : public InputSource {
public:
    void Push(InputEvent e) { queue_.push_back(std::move(e)); }
    void Poll(std::vector<InputEvent>& out) override {
        out.insert(out.end(), queue_.begin(), queue_.end());
        queue_.clear();
    }

private:
    std::vector<InputEvent> queue_;
};

// Passes another source's events on and shows each frame's batch (empty ones too) to an
// observer first: a recording of the play sees exactly what the input system gets, frame by frame.
class ObservedInputSource : public InputSource {
public:
    using Observer = std::function<void(const std::vector<InputEvent>& frameEvents)>;
    ObservedInputSource(std::shared_ptr<InputSource> inner, Observer observer)
        : inner_(std::move(inner)), observer_(std::move(observer)) {}
    void Poll(std::vector<InputEvent>& out) override;

private:
    std::shared_ptr<InputSource> inner_;
    Observer observer_;
    std::vector<InputEvent> batch_;
};

class InputSystem : public EngineSystem {
public:
    InputSystem();
    void AddSource(std::shared_ptr<InputSource> source);
    void OnPhase(FramePhase phase) override;

    // Feeds one frame's events directly (tests).
    void Apply(const std::vector<InputEvent>& events);

    // Touch emulation on the one pointer: one touch while it is held and in the frame it is released.
    int touchCount() const;
    Touch GetTouch(int index) const;
    bool IsKeyDown(std::string_view key) const;
    bool IsKeyHeld(std::string_view key) const;
    bool IsKeyUp(std::string_view key) const;

    // Text entry. While it is on (a text field has focus) typed characters arrive as text and
    // the letter, digit and space keys are not reported as key presses, so typing a name never
    // sets off a key shortcut. The switch tells the window to start or stop its text input
    // (the on-screen keyboard on a phone).
    void SetTextInputActive(bool active);
    bool textInputActive() const { return textInputActive_; }
    std::function<void(bool)> textInputSwitch;

    // Down and up are true only in the frame of the change. A press released within the same
    // frame reports its up in the next one, so code that checks down and then up sees a tap.
    // Keys follow the same rule. Disabled: nothing is reported and a held press is dropped.
    bool pointerDown = false, pointerHeld = false, pointerUp = false;
    Vec2 pointerPosition{}, pointerDelta{};
    Vec2 scrollDelta{};
    std::vector<std::string> keysDown, keysHeld, keysUp;
    std::string textInput;  // the characters typed this frame, UTF-8
    bool enabled = true;

private:
    std::vector<std::shared_ptr<InputSource>> sources_;
    std::vector<InputEvent> scratch_;
    bool releasePending_ = false;
    // Keys released in the frame they went down: reported up at the start of the next frame.
    std::vector<std::string> keyUpsPending_;
    bool textInputActive_ = false;
};

// Static facade in the vocabulary game code uses.
class Input {
public:
    // Button 0 is the primary pointer (mouse left or touch 0).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool anyKeyDown();
    // The characters typed this frame (empty unless text entry is on).
    static std::string inputString();
    static void SetTextInput(bool active);
    static InputSystem* system();
};

}  // namespace brindle
