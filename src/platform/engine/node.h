// Scene nodes: a named object with a transform, an active flag, a tag, a layer, children
// and components. Destruction is a mark that the engine sweeps at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace brindle {

class Scene;

class Node final : public Object {
public:
    // Creates a node under `parent`, or as a root of the scene being built (else the active scene).
    static Node* Create(std::string name = "Node", Node* parent = nullptr);
    ~Node() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Hierarchy.
    Node* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int i) const { return children_[static_cast<size_t>(i)].get(); }
    std::vector<Node*> children() const;
    void SetParent(Node* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // "a/b/c" below this node, each step a direct child by name.
    Node* Find(std::string_view path) const;
    // The first node of that name anywhere below this one (depth first).
    Node* FindDescendant(std::string_view name) const;
    bool IsChildOf(const Node* ancestor) const;
    // Slash-joined names from the root, for messages.
    std::string path() const;

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added to any node or a node changes parent: a cache of
    // what lies above a node (its groups, its canvas) is good while it stays the same.
    static uint64_t HierarchyVersion();

    // Marks the node (with its children) or a component for destruction at the end of the frame.
    static void Destroy(Node* node);
    static void Destroy(Component* component);
    // Keeps a root node alive when a scene is loaded in place of the current ones.
    void DontDestroyOnLoad();

    explicit Node(std::string name);  // use Create

private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    void AttachComponent(std::unique_ptr<Component> c, unsigned updateMask);
    void RefreshActive(bool parentActive);
    template <class T>
    static void CollectInChildren(const Node* n, bool includeInactive, std::vector<T*>& out);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Transform transform_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
enum UpdateMask : unsigned { kUpdate = 1, kLateUpdate = 2 };
template <class T>
constexpr unsigned UpdateMaskOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kLateUpdate;
    return m;
}
}  // namespace detail

template <class T, class... A>
T* Node::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), detail::UpdateMaskOf<T>());
    return raw;
}

template <class T>
T* Node::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    return out;
}

template <class T>
void Node::CollectInChildren(const Node* n, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !n->activeInHierarchy_) return;
    for (auto* t : n->GetComponents<T>()) out.push_back(t);
    for (auto& ch : n->children_) CollectInChildren<T>(ch.get(), includeInactive, out);
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(this, includeInactive, out);
    return out;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}

}  // namespace brindle
