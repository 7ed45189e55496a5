// Scenes registered by index as builder functions, loaded alone or additively, with
// activation that can be held back (progress stops at 0.9 until released), and unloaded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/signal.h"

namespace brindle {

class Node;
class Scene;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    Signal<AsyncOperation&> completed;
    // The scene this operation loads or unloads (null until it exists).
    Scene* scene() const { return scene_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    Scene* scene_ = nullptr;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void Register(int buildIndex, std::string name, SceneBuilder builder);
    bool IsRegistered(int buildIndex) const;
    int registeredCount() const { return static_cast<int>(registry_.size()); }

    // Loads at once, within this call.
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over the coming frames; activation waits for allowSceneActivation.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Removes every node of the scene over the coming frames (also held back by allowSceneActivation).
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene* scene);
    int sceneCount() const;
    Scene* GetSceneAt(int i) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    std::vector<Scene*> loadedScenes() const;  // including the keep-alive scene
    Scene& dontDestroyOnLoadScene() { return *keepAlive_; }

    // The scene that new root nodes go to: the one being built, else the active one.
    Scene& creationScene();

    // Advances pending operations; called once a frame by the engine.
    void Step();
    // Destroys every scene now (engine shutdown).
    void UnloadAll();

    Signal<Scene&> sceneLoaded;
    Signal<Scene&> sceneUnloaded;

private:
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        int buildIndex;
        LoadSceneMode mode;
        bool unload;
        Scene* target;
        int frames = 0;
    };
    Scene* Activate(int buildIndex, LoadSceneMode mode);
    void Unload(Scene* scene);

    struct Entry {
        int index;
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> registry_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keepAlive_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<Pending> pending_;
};

}  // namespace brindle
