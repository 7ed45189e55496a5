// A template object made from code: a named function that builds a node tree. Instances are
// built inside an activation batch, so their components wake only once the tree is wired.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/math.h"

namespace brindle {

class Node;

class Prefab {
public:
    using Build = std::function<Node*(Node* parent)>;
    Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    Node* Instantiate(Node* parent = nullptr) const;
    Node* Instantiate(Vec3 worldPosition, Node* parent = nullptr) const;

private:
    std::string name_;
    Build build_;
};

using PrefabRef = std::shared_ptr<const Prefab>;

inline PrefabRef MakePrefab(std::string name, Prefab::Build build) {
    return std::make_shared<const Prefab>(std::move(name), std::move(build));
}

}  // namespace brindle
