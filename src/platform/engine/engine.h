// The engine instance: one per running game (and per test). It owns the scenes, the
// component lifecycle, the routines and the pluggable systems (input, physics, tweens, UI,
// audio, network, rendering), and runs one frame at a time in a fixed order of phases.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace brindle {

namespace detail {
// A small number per type, fixed for the process: the slot of that type's engine-owned state.
inline size_t NextOwnedSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}
template <class T>
size_t OwnedSlot() {
    static const size_t slot = NextOwnedSlot();
    return slot;
}
}  // namespace detail

class Lifecycle;
class RoutineRunner;
class SceneManager;

// The phases of one frame, in order. Core work: scene operations run at Scenes, Start and
// Update at Update, routines at Routines, LateUpdate at LateUpdate, the destroy sweep at Sweep.
enum class FramePhase { Input, Physics, Scenes, Update, Routines, Animation, LateUpdate, PostLateUpdate, Sweep, Render };

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnPhase(FramePhase phase) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    // Called before the scenes are torn down at shutdown.
    virtual void OnShutdown() {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    SceneManager& scenes() { return *scenes_; }
    Lifecycle& lifecycle() { return *lifecycle_; }
    RoutineRunner& routines() { return *routines_; }

    // Systems are found by type, so each type is added at most once: a second one is refused
    // (logged as an error and dropped) and the first is returned.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        if (T* existing = GetSystem<T>()) {
            RefuseSecondSystem(typeid(T));
            return *existing;
        }
        T& ref = *system;
        systems_.push_back({typeid(T), std::move(system)});
        return ref;
    }
    template <class T, class... A>
    T& EmplaceSystem(A&&... args) {
        return AddSystem(std::make_unique<T>(std::forward<A>(args)...));
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (s.type == typeid(T)) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    // State a module would otherwise keep in a static (the game clock, the random generator,
    // the screen size, an SDK facade's run...): made on first use, destroyed with this engine
    // after its scenes and systems, in the reverse order of making. So a new engine starts clean.
    template <class T>
    T& Owned() {
        const size_t slot = detail::OwnedSlot<T>();
        if (slot < owned_.size() && owned_[slot]) return *static_cast<T*>(owned_[slot].get());
        // Made before it is stored: its constructor may ask for other owned state.
        auto made = std::make_shared<T>();
        if (slot >= owned_.size()) owned_.resize(slot + 1);
        owned_[slot] = made;
        ownedOrder_.push_back(slot);
        return *made;
    }
    // The state of type T if it was made, else null (nothing is made).
    template <class T>
    T* FindOwned() const {
        const size_t slot = detail::OwnedSlot<T>();
        return slot < owned_.size() ? static_cast<T*>(owned_[slot].get()) : nullptr;
    }

    // Runs one frame of `unscaledDelta` real seconds.
    void Step(float unscaledDelta);
    int64_t framesRun() const { return frames_; }

    void SendPause(bool paused);
    void SendFocus(bool focused);
    bool paused() const { return paused_; }
    bool focused() const { return focused_; }

    // Runs `fn` once at the end of the current frame, after the destroyed objects are swept and
    // before the frame is drawn (called between frames: at the end of the next one). Work that
    // many callers ask for in one frame (a save) is done there once.
    void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }
    // True while Step runs a frame (its end-of-frame work included).
    bool inFrame() const { return inFrame_; }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Quit callbacks, then every scene destroyed with its OnDisable/OnDestroy; idempotent.
    void Shutdown();
    // True from the start of Shutdown: code running in OnDestroy must not create new objects.
    bool shuttingDown() const { return shutDown_; }

private:
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    void RunPhase(FramePhase phase);
    static void RefuseSecondSystem(const std::type_info& type);
    void RunEndOfFrame();

    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<SystemEntry> systems_;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::shared_ptr<void>> owned_;
    std::vector<size_t> ownedOrder_;
    Engine* previous_ = nullptr;
    int64_t frames_ = 0;
    bool paused_ = false, focused_ = true, quitRequested_ = false, shutDown_ = false, inFrame_ = false;
};

// Screen size in pixels, set by the back end (window or headless) on each engine.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static float dpi();
};

// Finds the first component of type T on an active node of any loaded scene.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace brindle

#include "platform/engine/find.inl"
