#include "app/game_host.h"

#include <filesystem>

#include "platform/audio/audio_system.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/net/http_client.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/sdk/sdk_system.h"
#include "platform/storage/persistent_data.h"
#include "platform/storage/preference_system.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/event_system.h"

namespace brindle::app {

GameHost::GameHost(AppOptions options)
    : options_(std::move(options)),
      input_(std::make_shared<ScriptedInputSource>()),
      clock_(std::make_shared<AdjustableClock>()),
      screenWidth_(options_.width),
      screenHeight_(options_.height) {
    inputSource_ = input_;
    if (fixedStep()) {
        // The wall clock only moves with the frames (and the script). A start taken from now is
        // cut to the second, so that the ISO text a recording gives for it is the same moment.
        auto start = options_.clock.empty()
                         ? DateTime::FromMicros(DateTime::Now().micros() / 1000000 * 1000000)
                         : *DateTime::ParseIso(options_.clock);
        clock_->Freeze(true);
        clock_->Set(start);
    } else if (!options_.clock.empty()) {
        clock_->Set(*DateTime::ParseIso(options_.clock));
    }
    startClock_ = clock_->Now();
    Clock::SetCurrent(clock_);
}

GameHost::~GameHost() {
    Shutdown();
    Clock::SetCurrent(nullptr);
}

void GameHost::SetInputObserver(std::function<void(const std::vector<InputEvent>&)> observer) {
    inputSource_ = observer ? std::make_shared<ObservedInputSource>(input_, std::move(observer))
                            : std::shared_ptr<InputSource>(input_);
}

void GameHost::SetWindowRendererFactory(std::function<std::unique_ptr<Renderer>()> factory) {
    rendererFactory_ = std::move(factory);
}

void GameHost::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    if (engine_) Screen::SetSize(width, height);
}

void GameHost::SetTextInputSwitch(std::function<void(bool)> textInputSwitch) {
    textInputSwitch_ = std::move(textInputSwitch);
}

void GameHost::Boot() {
    if (engine_) return;
    engine_ = std::make_unique<Engine>();
    Engine& e = *engine_;
    // A new engine starts with the engine's defaults; this run's size and seed are given again,
    // so a restart starts as the app did.
    if (screenWidth_ > 0 && screenHeight_ > 0) Screen::SetSize(screenWidth_, screenHeight_);
    if (options_.seed) Random::Seed(*options_.seed);
    // Order matters within a phase: pointer state first, then the UI that reads it.
    auto& input = e.EmplaceSystem<InputSystem>();
    input.AddSource(inputSource_);
    input.textInputSwitch = textInputSwitch_;
    e.EmplaceSystem<EventSystem>();
    e.EmplaceSystem<PhysicsSystem>();
    e.EmplaceSystem<TweenSystem>();
    e.EmplaceSystem<AudioSystem>(options_.headless ? nullptr : AudioSystem::OpenDefaultBackendLater());
    e.EmplaceSystem<HttpSystem>();
    e.EmplaceSystem<PreferenceSystem>();
    // The desktop stand-ins of the outside SDKs; a headless run never starts a browser.
    DesktopSdkOptions sdk;
    sdk.headless = options_.headless;
    e.AddSystem(SdkSystem::Desktop(sdk));
    auto& rs = e.EmplaceSystem<RenderSystem>();
    if (rendererFactory_) rs.SetRenderer(rendererFactory_());

    hooks_ = DriverHooks{};
    error_.clear();
    if (registrar_)
        registrar_(*this);
    else
        RegisterGame(*this);
    if (!error_.empty()) {
        Log::Error(error_);
        Shutdown();
        return;
    }
    if (!e.scenes().IsRegistered(0)) {
        Log::Error("no scene 0 is registered; nothing to show");
        return;
    }
    e.scenes().LoadScene(0);
}

void GameHost::Shutdown() {
    if (!engine_) return;
    engine_->Shutdown();
    hooks_ = DriverHooks{};
    // The preferences go with the engine: the next boot reads them from disk again, as a fresh
    // process would.
    engine_.reset();
}

void GameHost::Restart() {
    Shutdown();
    ++restarts_;
    Boot();
}

void GameHost::StepFrame(float dt) {
    if (!engine_) return;
    if (fixedStep()) clock_->Advance(dt);
    engine_->Step(dt);
}

}  // namespace brindle::app
