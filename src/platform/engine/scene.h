// A loaded scene: the root nodes one registered builder created. Scenes are loaded,
// activated and unloaded by the SceneManager.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Node;

class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::vector<Node*> GetRootNodes() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class Node;
    friend class SceneManager;
    friend class Lifecycle;
    void AddRoot(std::unique_ptr<Node> node);
    std::unique_ptr<Node> TakeRoot(Node* node);

    int buildIndex_;
    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace brindle
