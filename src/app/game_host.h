// Owns one run of the game: the engine with its systems, the registered scenes and the
// driver hooks. A restart tears the engine down as an app close would and boots again on
// the same data folder and clock.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/driver_hooks.h"
#include "app/options.h"

namespace brindle {
class AdjustableClock;
class Engine;
class ScriptedInputSource;
class Renderer;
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

    // One frame of `dt` seconds; headless runs also move the wall clock by `dt`.
    void StepFrame(float dt);

    Engine& engine() { return *engine_; }
    bool running() const { return engine_ != nullptr; }
    ScriptedInputSource& input() { return *input_; }
    AdjustableClock& clock() { return *clock_; }
    DriverHooks& hooks() { return hooks_; }
    const AppOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }
    int restarts() const { return restarts_; }
    // The renderer a window gives every frame; set before Boot (and kept across restarts).
    void SetWindowRendererFactory(std::function<std::unique_ptr<Renderer>()> factory);
    // The screen's size in pixels (the options' size until a window says otherwise); each new
    // engine is given it, and a running one at once.
    void SetScreenSize(int width, int height);
    // What turns the window's text entry on and off (a focused text field); kept across restarts.
    void SetTextInputSwitch(std::function<void(bool)> textInputSwitch);
    // Registers these scenes and hooks instead of the game's (tests of the host and driver).
    void SetRegistrar(std::function<void(GameHost&)> registrar) { registrar_ = std::move(registrar); }
    // A start-up error that stops the game (bad designer data); empty when none.
    void Fail(std::string message) { error_ = std::move(message); }
    const std::string& error() const { return error_; }

private:
    AppOptions options_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<ScriptedInputSource> input_;
    std::shared_ptr<AdjustableClock> clock_;
    std::function<std::unique_ptr<Renderer>()> rendererFactory_;
    std::function<void(bool)> textInputSwitch_;
    std::function<void(GameHost&)> registrar_;
    DriverHooks hooks_;
    std::string error_;
    int screenWidth_ = 0, screenHeight_ = 0;
    int restarts_ = 0;
};

// Registers the scenes and hooks of the game; defined by the game set-up.
void RegisterGame(GameHost& host);

}  // namespace brindle::app
