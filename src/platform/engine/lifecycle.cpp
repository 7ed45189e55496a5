/*
 * Moves components through waking, enabling, starting, per-frame updates, disabling and
 * destruction. Activation puts a component in the update lists and the start queue, and RunUpdates
 * drains that queue before it walks its list. Each component remembers its slot in those lists, so
 * leaving one blanks the entry in place, and the gaps are squeezed out only when no pass is
 * running. Destruction has two stages: QueueDestroy marks objects as pending, and Sweep later runs
 * their callbacks and frees them. Callbacks can re-enter this class, so flags are set before each
 * call and the queues hold Ref handles that are checked again before use.
 */
#include "platform/engine/lifecycle.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"

namespace brindle {

// The mask must be stored before activation, because DoActivate reads it to choose the lists. On
// an inactive node nothing else happens until the node becomes active.
void Lifecycle::Attach(Component* c, unsigned updateMask) {
    c->updateMask_ = updateMask;
    if (c->node_->activeInHierarchy()) Activate(c);
}

void Lifecycle::Activate(Component* c) {
    if (batchDepth_ > 0) {
        pendingActivation_.emplace_back(c);
        return;
    }
    DoActivate(c);
}

// Checks everything again because a batched request may be stale by the time it runs. Awake runs
// once, even for a disabled component, while the steps after it need enabled_.
void Lifecycle::DoActivate(Component* c) {
    if (c->destroyed_ || c->IsDestroyPending()) return;
    if (!c->node_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->destroyed_ || !c->node_->activeInHierarchy()) return;
    }
    if (!c->enabled_ || c->live_) return;
    // Set before OnEnable, so a handler that disables its own component finds it live and
    // registered, and Deactivate can undo all of it.
    c->live_ = true;
    if (c->updateMask_ & detail::kUpdate) Register(updates_, c->updateSlot_, c, liveUpdates_);
    if (c->updateMask_ & detail::kLateUpdate) Register(lateUpdates_, c->lateSlot_, c, liveLate_);
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.emplace_back(c);
    }
    c->OnEnable();
}

void Lifecycle::Deactivate(Component* c, bool nodeDeactivated) {
    // Comes before the live_ test, so routines of a component that is not live stop too. Merely
    // disabling a component leaves its routines running.
    if (nodeDeactivated) Engine::Current().routines().StopAllOf(c->lifeToken().get());
    if (!c->live_) return;
    c->live_ = false;
    Unregister(updates_, c->updateSlot_, liveUpdates_);
    Unregister(lateUpdates_, c->lateSlot_, liveLate_);
    c->OnDisable();
}

void Lifecycle::EndBatch() {
    if (--batchDepth_ > 0) return;
    // Activations queued while waking may queue more; take them in order until none remain.
    for (size_t i = 0; i < pendingActivation_.size(); ++i) {
        // Copied out of the vector, since Awake or OnEnable may append to it and reallocate the
        // storage.
        Ref<Component> r = pendingActivation_[i];
        if (Component* c = r.get()) DoActivate(c);
    }
    pendingActivation_.clear();
}

void Lifecycle::Register(std::vector<Entry>& list, int& slot, Component* c, size_t& live) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back({c, false});
    ++live;
}

// Blanks the entry instead of erasing it, so the slots held by other components and the index of a
// running pass stay valid.
void Lifecycle::Unregister(std::vector<Entry>& list, int& slot, size_t& live) {
    if (slot < 0) return;
    list[static_cast<size_t>(slot)] = {};
    slot = -1;
    --live;
}

void Lifecycle::SetIdle(Component* c, bool idle) {
    if (c->updateSlot_ >= 0) updates_[static_cast<size_t>(c->updateSlot_)].idle = idle;
    if (c->lateSlot_ >= 0) lateUpdates_[static_cast<size_t>(c->lateSlot_)].idle = idle;
}

// Squeezes out blanks, keeping the order, once a list has at least 64 entries and half or more are
// blank. With 100 entries, 50 live ones trigger it and 51 do not. Each moved component gets its
// new slot number.
void Lifecycle::CompactList(std::vector<Entry>& list, bool late) {
    size_t live = late ? liveLate_ : liveUpdates_;
    if (list.size() < 64 || list.size() < live * 2) return;
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        Entry e = list[r];
        if (!e.c) continue;
        (late ? e.c->lateSlot_ : e.c->updateSlot_) = static_cast<int>(w);
        list[w++] = e;
    }
    list.resize(w);
}

void Lifecycle::RunStarts() {
    // Start runs before a component's first Update; components created by a Start run theirs too.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Ref<Component> r = startQueue_[i];
        Component* c = r.get();
        if (!c) continue;
        // Cleared even when Start is skipped, so a component disabled before its Start is queued
        // again on its next activation.
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

void Lifecycle::RunUpdates() {
    RunStarts();
    ++iterating_;
    // The count is fixed up front: components registered during the pass land beyond n and wait
    // for the next one. The raised iterating_ keeps the list from shrinking meanwhile.
    const size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry e = updates_[i];
        if (e.c && !e.idle && e.c->started_ && !e.c->IsDestroyPending()) e.c->Update();
    }
    --iterating_;
    if (iterating_ == 0) CompactList(updates_, false);
}

void Lifecycle::RunLateUpdates() {
    ++iterating_;
    const size_t n = lateUpdates_.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry e = lateUpdates_[i];
        if (e.c && !e.idle && e.c->started_ && !e.c->IsDestroyPending()) e.c->LateUpdate();
    }
    --iterating_;
    if (iterating_ == 0) CompactList(lateUpdates_, true);
}

// Marks the whole subtree at once, so its updates stop within the current frame, but queues only
// the top node because freeing it frees its descendants.
void Lifecycle::QueueDestroy(Node* n) {
    std::vector<Node*> stack{n};
    while (!stack.empty()) {
        Node* x = stack.back();
        stack.pop_back();
        x->MarkDestroyPending();
        for (auto& c : x->components_) c->MarkDestroyPending();
        for (auto& ch : x->children_) stack.push_back(ch.get());
    }
    destroyNodes_.emplace_back(n);
}

void Lifecycle::QueueDestroy(Component* c) {
    c->MarkDestroyPending();
    destroyComponents_.emplace_back(c);
}

void Lifecycle::Sweep() {
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // Takes the queue into a local, so requests made by handlers go into the emptied member
        // and are picked up by the next round of the outer loop.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyNow(c);
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (auto& r : nodes)
            if (Node* n = r.get()) DestroyNow(n);
    }
}

void Lifecycle::DeactivateTree(Node* n) {
    if (n->activeInHierarchy_) {
        n->activeInHierarchy_ = false;
        for (auto& c : n->components_) Deactivate(c.get(), true);
    }
    for (size_t i = 0; i < n->children_.size(); ++i) DeactivateTree(n->children_[i].get());
}

void Lifecycle::DestroyCallbacks(Node* n) {
    for (size_t i = 0; i < n->components_.size(); ++i) {
        Component* c = n->components_[i].get();
        // DeactivateTree passes over components on nodes that were already inactive, so their
        // routines are stopped here.
        Engine::Current().routines().StopAllOf(c->lifeToken().get());
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
        c->destroyed_ = true;
    }
    for (size_t i = 0; i < n->children_.size(); ++i) DestroyCallbacks(n->children_[i].get());
}

// Order matters: OnDisable runs through the whole tree, then OnDestroy, parents before children,
// and only then is the node detached and freed. It leaves its owner's list before its destructor
// runs.
void Lifecycle::DestroyNow(Node* n) {
    n->MarkDestroyPending();
    for (auto& c : n->components_) c->MarkDestroyPending();
    DeactivateTree(n);
    DestroyCallbacks(n);
    std::unique_ptr<Node> owned;
    if (Node* p = n->parent_) {
        auto& sib = p->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == n; });
        if (it != sib.end()) {
            owned = std::move(*it);
            sib.erase(it);
        }
    } else if (n->scene_) {
        owned = n->scene_->TakeRoot(n);
    }
    owned.reset();
}

void Lifecycle::DestroyNow(Component* c) {
    Node* n = c->node_;
    Deactivate(c, true);
    // Repeated after Deactivate to catch routines that OnDisable may have started.
    Engine::Current().routines().StopAllOf(c->lifeToken().get());
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
    }
    c->destroyed_ = true;
    auto& list = n->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& x) { return x.get() == c; });
    if (it != list.end()) {
        auto owned = std::move(*it);
        list.erase(it);
    }
}

namespace {
// Collects the recipients first, then tests each again before calling it, since an earlier handler
// may have disabled or destroyed it.
template <class F>
void ForEachLive(const std::vector<Scene*>& scenes, F&& f) {
    std::vector<Ref<Component>> all;
    for (Scene* s : scenes)
        for (Node* root : s->GetRootNodes())
            for (Component* c : root->GetComponentsInChildren<Component>(false))
                if (c->isActiveAndEnabled()) all.emplace_back(c);
    for (auto& r : all)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) f(c);
}
}  // namespace

void Lifecycle::BroadcastPause(const std::vector<Scene*>& scenes, bool paused) {
    ForEachLive(scenes, [&](Component* c) { c->OnApplicationPause(paused); });
}
void Lifecycle::BroadcastFocus(const std::vector<Scene*>& scenes, bool focused) {
    ForEachLive(scenes, [&](Component* c) { c->OnApplicationFocus(focused); });
}
void Lifecycle::BroadcastQuit(const std::vector<Scene*>& scenes) {
    ForEachLive(scenes, [&](Component* c) { c->OnApplicationQuit(); });
}

ActivationBatch::ActivationBatch() { Engine::Current().lifecycle().BeginBatch(); }
ActivationBatch::~ActivationBatch() { Engine::Current().lifecycle().EndBatch(); }

}  // namespace brindle
