/*
 * Drives the game one frame at a time and tears everything down in a fixed order. Step alternates
 * the engine's own work on scenes, updates, routines and the sweep with RunPhase, which offers
 * each phase to the systems in the order they were added. The constructor makes the new engine the
 * current one and remembers the one before, which the destructor restores. Shutdown ends the
 * game's objects first; the destructor then frees the subsystems and the owned state.
 */
#include "platform/engine/engine.h"

#include <cassert>

#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace brindle {

namespace {
Engine* g_current = nullptr;
struct ScreenState {
    int w = 1080, h = 1920;
};
ScreenState& TheScreen() {
    // Kept as engine-owned state, so each new engine starts again at the default size.
    return Engine::Current().Owned<ScreenState>();
}
}  // namespace

Engine::Engine()
    : lifecycle_(std::make_unique<Lifecycle>()),
      routines_(std::make_unique<RoutineRunner>()),
      previous_(g_current) {
    g_current = this;
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    Shutdown();
    // Systems go first (they may hold components' handles), then routines, scenes, lifecycle.
    systems_.clear();
    routines_->Clear();
    scenes_.reset();
    routines_.reset();
    lifecycle_.reset();
    // Owned state last (code torn down above may still use it), newest first; each is taken out
    // before it is destroyed, so a destructor that asks for owned state never sees a dead one.
    while (!ownedOrder_.empty()) {
        const size_t slot = ownedOrder_.back();
        ownedOrder_.pop_back();
        // Moving out empties the slot, so FindOwned returns null during the destructor. If that
        // destructor makes new owned state, its slot joins the list and the loop destroys it too.
        std::shared_ptr<void> doomed = std::move(owned_[slot]);
        doomed.reset();
    }
    owned_.clear();
    // Comes last, so Current() still finds this engine throughout the teardown.
    if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no Engine exists");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::RefuseSecondSystem(const std::type_info& type) {
    Log::Error("Engine: a second " + TypeName(type) + " was refused; the first one stays");
}

void Engine::RunPhase(FramePhase phase) {
    // Goes by index because a system may add another during its phase, and growing the vector
    // would invalidate iterators.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnPhase(phase);
}

void Engine::Step(float unscaledDelta) {
    if (shutDown_) return;
    inFrame_ = true;
    Time::BeginFrame(unscaledDelta);
    ++frames_;
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Physics);
    scenes_->Step();
    RunPhase(FramePhase::Scenes);
    lifecycle_->RunUpdates();
    RunPhase(FramePhase::Update);
    routines_->Step(Time::frameCount(), Time::deltaTime(), Time::unscaledDeltaTime());
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Animation);
    lifecycle_->RunLateUpdates();
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::PostLateUpdate);
    lifecycle_->Sweep();
    RunPhase(FramePhase::Sweep);
    RunEndOfFrame();
    inFrame_ = false;
    // inFrame_ is already false here, so work queued with AtEndOfFrame while rendering waits for
    // the next frame.
    RunPhase(FramePhase::Render);
}

void Engine::RunEndOfFrame() {
    // What a callback asks for runs in this same pass.
    for (size_t i = 0; i < endOfFrame_.size(); ++i) {
        // Moved out before the call, since a callback that queues more work may reallocate the
        // vector it came from.
        auto fn = std::move(endOfFrame_[i]);
        if (fn) fn();
    }
    endOfFrame_.clear();
}

void Engine::SendPause(bool paused) {
    paused_ = paused;
    for (auto& s : systems_) s.system->OnApplicationPause(paused);
    lifecycle_->BroadcastPause(scenes_->loadedScenes(), paused);
}

void Engine::SendFocus(bool focused) {
    focused_ = focused;
    for (auto& s : systems_) s.system->OnApplicationFocus(focused);
    lifecycle_->BroadcastFocus(scenes_->loadedScenes(), focused);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before any callback runs, so a nested Shutdown returns at once and shuttingDown() is
    // true in them.
    shutDown_ = true;
    lifecycle_->BroadcastQuit(scenes_->loadedScenes());
    for (auto& s : systems_) s.system->OnShutdown();
    scenes_->UnloadAll();
    lifecycle_->Sweep();
    RunEndOfFrame();
    routines_->Clear();
}

int Screen::width() {
    return TheScreen().w;
}
int Screen::height() {
    return TheScreen().h;
}
void Screen::SetSize(int width, int height) {
    // Never below one pixel, so dividing by the size cannot divide by zero.
    TheScreen().w = width > 0 ? width : 1;
    TheScreen().h = height > 0 ? height : 1;
}
float Screen::dpi() { return 160.0f; }

}  // namespace brindle
