/*
 * Owns a scene's root nodes and passes their ownership in and out.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/node.h"

namespace brindle {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
// Defined here, where Node is a complete type, because destroying the roots needs its destructor.
Scene::~Scene() = default;

std::vector<Node*> Scene::GetRootNodes() const {
    std::vector<Node*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

void Scene::AddRoot(std::unique_ptr<Node> node) {
    node->scene_ = this;
    roots_.push_back(std::move(node));
}

// Returns null if the node isn't a root here. The caller takes over ownership, and the node's
// scene pointer is left as it was.
std::unique_ptr<Node> Scene::TakeRoot(Node* node) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == node; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

}  // namespace brindle
