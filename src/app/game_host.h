// Owns one run of the game: the engine with its systems, the registered scenes and the
// driver hooks. A restart tears the engine down as an app close would and boots again on
// the same data folder and clock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/driver_hooks.h"
#include "app/options.h"
#include "platform/engine/clock.h"

namespace brindle {
class AdjustableClock;
class Engine;
class InputSource;
class ScriptedInputSource;
class Renderer;
struct InputEvent;
}  // namespace brindle

namespace brindle::app {

class GameHost {
public:
    explicit GameHost(AppOptions options);
    ~GameHost();

    // Creates the engine and its systems, registers the scenes and loads the first one.
    void Boot();
    void Shutdown();
    void Restart();

    // One frame of `dt` seconds; with a fixed step the wall clock moves by `dt` too.
    void StepFrame(float dt);
    // Headless runs and recorded plays keep time themselves: a wall clock that moves only with
    // the frames, from a start given to the second, so that a replay sees the same times.
    bool fixedStep() const { return options_.headless || !options_.record.empty(); }

    Engine& engine() { return *engine_; }
    bool running() const { return engine_ != nullptr; }
    ScriptedInputSource& input() { return *input_; }
    AdjustableClock& clock() { return *clock_; }
    // The wall-clock time the run started at.
    DateTime startClock() const { return startClock_; }
    DriverHooks& hooks() { return hooks_; }
    const AppOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }
    int restarts() const { return restarts_; }
    // The renderer a window gives every frame; set before Boot (and kept across restarts).
    void SetWindowRendererFactory(std::function<std::unique_ptr<Renderer>()> factory);
    // The screen's size in pixels (the options' size until a window says otherwise); each new
    // engine is given it, and a running one at once.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // What turns the window's text entry on and off (a focused text field); kept across restarts.
    void SetTextInputSwitch(std::function<void(bool)> textInputSwitch);
    // Registers these scenes and hooks instead of the game's (tests of the host and driver).
    void SetRegistrar(std::function<void(GameHost&)> registrar) { registrar_ = std::move(registrar); }
    // Shows every frame's input to `observer` before the input system applies it (a recording);
    // set before Boot.
    void SetInputObserver(std::function<void(const std::vector<InputEvent>&)> observer);
    // A start-up error that stops the game (bad designer data); empty when none.
    void Fail(std::string message) { error_ = std::move(message); }
    const std::string& error() const { return error_; }

private:
    AppOptions options_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<ScriptedInputSource> input_;
    std::shared_ptr<InputSource> inputSource_;  // what the input system reads: input_, or input_ observed
    std::shared_ptr<AdjustableClock> clock_;
    std::function<std::unique_ptr<Renderer>()> rendererFactory_;
    std::function<void(bool)> textInputSwitch_;
    std::function<void(GameHost&)> registrar_;
    DriverHooks hooks_;
    std::string error_;
    int screenWidth_ = 0, screenHeight_ = 0;
    DateTime startClock_;
    int restarts_ = 0;
};

// Registers the scenes and hooks of the game; defined by the game set-up.
void RegisterGame(GameHost& host);

}  // namespace brindle::app
