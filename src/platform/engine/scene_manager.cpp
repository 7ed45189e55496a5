/*
 * Keeps the registry of scene builders and owns the loaded scenes, the active one among them.
 * Direct loads go straight to Activate, while asynchronous loads and unloads queue in pending_
 * until Step, in request order, carries them out through Activate or Unload. The keep-alive scene
 * is held apart from scenes_, so counts and index lookups pass over it and a single-mode load
 * spares it. While a builder runs, building_ directs new nodes into its scene.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"

namespace brindle {

namespace {
// The load progress moves in two steps and then waits at 0.9 for activation.
constexpr float kReadyProgress = 0.9f;
constexpr int kLoadFrames = 2;
}  // namespace

SceneManager::SceneManager() : keepAlive_(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {
    keepAlive_->loaded_ = true;
    // Nodes created before any scene is loaded (tests, tools) live in an untitled scene.
    auto s = std::make_unique<Scene>(-1, "Untitled");
    s->loaded_ = true;
    active_ = s.get();
    scenes_.push_back(std::move(s));
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its name and builder, so each index has one entry.
    for (auto& e : registry_)
        if (e.index == buildIndex) {
            e.name = std::move(name);
            e.builder = std::move(builder);
            return;
        }
    registry_.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(int buildIndex) const {
    return std::any_of(registry_.begin(), registry_.end(), [&](auto& e) { return e.index == buildIndex; });
}

// The scene being built wins over the active one. With neither, as after UnloadAll, a fresh
// untitled scene is made and becomes active.
Scene& SceneManager::creationScene() {
    if (building_) return *building_;
    if (active_) return *active_;
    auto s = std::make_unique<Scene>(-1, "Untitled");
    s->loaded_ = true;
    active_ = s.get();
    scenes_.push_back(std::move(s));
    return *active_;
}

Scene* SceneManager::Activate(int buildIndex, LoadSceneMode mode) {
    auto it = std::find_if(registry_.begin(), registry_.end(), [&](auto& e) { return e.index == buildIndex; });
    if (it == registry_.end()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        // Works on a copied list, because Unload erases from scenes_.
        auto old = loadedScenes();
        for (Scene* s : old)
            if (s != keepAlive_.get()) Unload(s);
    }
    auto owned = std::make_unique<Scene>(buildIndex, it->name);
    Scene* scene = owned.get();
    scenes_.push_back(std::move(owned));
    scene->loaded_ = true;
    // An additive load leaves the active scene alone unless there is none.
    if (mode == LoadSceneMode::Single || !active_) active_ = scene;
    {
        // Saved so that a builder that loads another scene gets its own scene back as the creation
        // target afterwards.
        Scene* outer = building_;
        building_ = scene;
        ActivationBatch batch;
        // Registering can replace this entry or move the whole registry, so the builder runs from
        // a copy.
        SceneBuilder builder = it->builder;  // the builder may register scenes
        builder(*scene);
        building_ = outer;
    }
    sceneLoaded.Emit(*scene);
    return scene;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { return Activate(buildIndex, mode); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        // A refused operation is already done when returned and never enters the queue, so Step
        // doesn't emit completed for it.
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    pending_.push_back({op, buildIndex, mode, false, nullptr});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (!scene || !scene->loaded_ || scene == keepAlive_.get()) {
        Log::Error("UnloadSceneAsync: the scene is not loaded");
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    op->scene_ = scene;
    pending_.push_back({op, scene->buildIndex_, LoadSceneMode::Additive, true, scene});
    return op;
}

void SceneManager::Unload(Scene* scene) {
    auto& lc = Engine::Current().lifecycle();
    // Cleared first, so scene lookups made while the nodes are being destroyed no longer find this
    // scene.
    scene->loaded_ = false;
    while (!scene->roots_.empty()) lc.DestroyNow(scene->roots_.back().get());
    lc.Sweep();
    // Listeners get the scene while it still exists; it is freed by the erase below.
    sceneUnloaded.Emit(*scene);
    if (active_ == scene) active_ = nullptr;
    // Operations still pointing at this scene forget it before it is freed.
    for (auto& p : pending_)
        if (p.target == scene) p.target = nullptr;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (it != scenes_.end()) scenes_.erase(it);
    // The first scene still loaded takes over. If none is left, active_ stays null until a load or
    // creationScene sets it.
    if (!active_) {
        for (auto& s : scenes_)
            if (s->loaded_) { active_ = s.get(); break; }
    }
}

void SceneManager::Step() {
    // Operations complete in request order; a later one waits while an earlier one is held back,
    // as in the engine this mirrors.
    size_t finished = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        AsyncOperation& op = *p.op;
        if (op.progress_ < kReadyProgress) {
            ++p.frames;
            // Progress goes 0.45, then 0.9, if it starts from zero, and the operation can complete
            // in that same second step.
            op.progress_ = std::min(kReadyProgress, kReadyProgress * static_cast<float>(p.frames) / kLoadFrames);
        }
        // Stopping here also keeps later operations from advancing. With two loads queued, the
        // second gets its first frame in the step that completes the first.
        if (op.progress_ < kReadyProgress || !op.allowSceneActivation) break;
        if (p.unload) {
            // The target is null if the scene was unloaded in the meantime; the operation still
            // completes.
            if (p.target) Unload(p.target);
            op.scene_ = nullptr;
        } else {
            op.scene_ = Activate(p.buildIndex, p.mode);
        }
        op.progress_ = 1;
        op.done_ = true;
        ++finished;
        op.completed.Emit(op);
    }
    // The loop stops at the first operation that can't complete, so the finished ones sit at the
    // front.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(std::min(finished, pending_.size())));
}

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene && scene->loaded_) active_ = scene;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    out.push_back(keepAlive_.get());
    return out;
}

int SceneManager::sceneCount() const {
    int n = 0;
    for (auto& s : scenes_) n += s->loaded_ ? 1 : 0;
    return n;
}

Scene* SceneManager::GetSceneAt(int i) const {
    // The index counts down only on loaded scenes: with the middle one of three unloaded, index 1
    // gives the third. An index out of range gives null.
    for (auto& s : scenes_)
        if (s->loaded_ && i-- == 0) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->buildIndex_ == buildIndex) return s.get();
    return nullptr;
}

void SceneManager::UnloadAll() {
    // Queued operations are dropped without being completed.
    pending_.clear();
    auto all = loadedScenes();
    for (Scene* s : all) {
        // The keep-alive scene comes last in the list. Its nodes are destroyed, but the scene
        // object stays for later use.
        if (s == keepAlive_.get()) {
            auto& lc = Engine::Current().lifecycle();
            while (!s->roots_.empty()) lc.DestroyNow(s->roots_.back().get());
            lc.Sweep();
        } else {
            Unload(s);
        }
    }
    active_ = nullptr;
}

}  // namespace brindle
