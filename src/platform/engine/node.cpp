/*
 * Maintains the node tree: creation, reparenting, sibling order, lookup, active state and attached
 * components. Each node is owned by its parent's child list or, for a root, by its scene, and
 * moving it means taking the owning pointer out of one list and into another. A node's effective
 * active state is cached, and RefreshActive pushes changes down the tree and tells the Lifecycle
 * which components to wake or disable. Destruction is only requested here; the Lifecycle carries
 * it out.
 */
#include "platform/engine/node.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace brindle {

Node::Node(std::string name) : name_(std::move(name)), transform_(*this) {}

namespace {
uint64_t g_hierarchyVersion = 0;
}

Node::~Node() {
    // Children and components go before the node's own token is cleared by ~Object.
    children_.clear();
    components_.clear();
}

// The returned pointer does not own the node; the parent or scene does. The active flag can be
// assigned directly, without callbacks, because a new node has no components yet.
Node* Node::Create(std::string name, Node* parent) {
    auto owned = std::make_unique<Node>(std::move(name));
    Node* n = owned.get();
    if (parent) {
        n->parent_ = parent;
        n->scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
        n->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        Scene& s = Engine::Current().scenes().creationScene();
        s.AddRoot(std::move(owned));
        n->activeInHierarchy_ = true;
    }
    return n;
}

// Returns a separate list, so callers can reparent or reorder children while looping over it. The
// pointers do not own the nodes.
std::vector<Node*> Node::children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf is false for the node itself, so that case is tested separately. Either one would
    // make a cycle that no root owns.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("SetParent: a node cannot become a child of itself or of its own descendant: " + path());
        return;
    }
    // Read before detaching, because these world values depend on the old parent.
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();

    std::unique_ptr<Node> owned;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
        owned = std::move(*it);
        sib.erase(it);
    } else if (scene_) {
        owned = scene_->TakeRoot(this);
    }
    if (!owned) return;

    ++g_hierarchyVersion;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
        Scene* s = parent->scene_;
        // The cached scene pointer has to be rewritten for every node in the moved subtree, not
        // just its top.
        std::vector<Node*> stack{this};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            n->scene_ = s;
            for (auto& c : n->children_) stack.push_back(c.get());
        }
    } else {
        Scene& s = scene_ ? *scene_ : Engine::Current().scenes().creationScene();
        s.AddRoot(std::move(owned));
    }
    transform_.MarkDirty();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::One();
        // Local scale is world scale divided by the parent's: 6 under a parent of 2 becomes 3. If
        // the parent's scale is almost zero, the world value is used undivided.
        auto safe = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : a; };
        transform_.SetLocalScale({safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)});
    }
    // Comes last, so callbacks set off by the move see the final parent, scene and transform.
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

int Node::siblingIndex() const {
    if (parent_) {
        auto& sib = parent_->children_;
        for (size_t i = 0; i < sib.size(); ++i)
            if (sib[i].get() == this) return static_cast<int>(i);
    } else if (scene_) {
        for (size_t i = 0; i < scene_->roots_.size(); ++i)
            if (scene_->roots_[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto& sib = parent_ ? parent_->children_ : scene_->roots_;
    int cur = siblingIndex();
    // The index is the final position, counted after removal. Moving A from 0 to 2 in A, B, C
    // leaves B, C, and inserting at 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (cur == index) return;
    auto owned = std::move(sib[static_cast<size_t>(cur)]);
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + index, std::move(owned));
}

void Node::SetAsLastSibling() {
    auto& sib = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(sib.size()) - 1);
}

// Follows one child name per path segment, relative to this node. The first child with a matching
// name is taken without backtracking, so a same-named sibling after it is not searched.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) { next = c.get(); break; }
        cur = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(cur == this ? nullptr : cur);
}

// Searches depth first, so a match deep under the first child wins over a direct child further
// along.
Node* Node::FindDescendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

std::string Node::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Under an inactive parent this only records the wish; callbacks wait until the parent becomes
// active.
void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk here, so a branch switched off by its own flag is not
    // visited when an ancestor changes.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Lifecycle& lc = Engine::Current().lifecycle();
    // Snapshots: callbacks may add or remove components and children.
    std::vector<Ref<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        // If a callback flips this node back, the nested call has already dealt with the
        // components, so the rest of this stale pass is skipped.
        if (!c || activeInHierarchy_ != now) continue;
        if (now) lc.Activate(c);
        else lc.Deactivate(c, true);
    }
    std::vector<Ref<Node>> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.emplace_back(ch.get());
    // Passes the current flag rather than now, for the same reason, and leaves out children that a
    // callback moved elsewhere.
    for (auto& r : kids)
        if (Node* ch = r.get(); ch && ch->parent_ == this) ch->RefreshActive(activeInHierarchy_);
}

uint64_t Node::HierarchyVersion() {
    return g_hierarchyVersion;
}

void Node::AttachComponent(std::unique_ptr<Component> c, unsigned updateMask) {
    ++g_hierarchyVersion;
    Component* raw = c.get();
    // The back pointer and list entry must be in place before Attach, which reads the node's state
    // and may run Awake at once.
    raw->node_ = this;
    components_.push_back(std::move(c));
    Engine::Current().lifecycle().Attach(raw, updateMask);
}

void Node::Destroy(Node* node) {
    // The pending test keeps a node from being queued twice, including one already covered by a
    // destroyed ancestor.
    if (!node || node->IsDestroyPending()) return;
    Engine::Current().lifecycle().QueueDestroy(node);
}

void Node::Destroy(Component* component) {
    if (!component || component->IsDestroyPending()) return;
    Engine::Current().lifecycle().QueueDestroy(component);
}

void Node::DontDestroyOnLoad() {
    if (parent_) {
        Log::Warning("DontDestroyOnLoad only works for root nodes: " + path());
        return;
    }
    Scene& keep = Engine::Current().scenes().dontDestroyOnLoadScene();
    if (scene_ == &keep) return;
    // Ownership moves between scenes without touching the active state, so no component is
    // disabled or enabled by it.
    auto owned = scene_->TakeRoot(this);
    keep.AddRoot(std::move(owned));
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->scene_ = &keep;
        for (auto& c : n->children_) stack.push_back(c.get());
    }
}

}  // namespace brindle
