// Drives component callbacks: Awake/OnEnable on activation, Start before the first Update,
// the per-frame lists, and the end-of-frame sweep of destroyed nodes and components.
#pragma once

#include <vector>

#include "platform/engine/object.h"

namespace brindle {

class Component;
class Node;
class Scene;

class Lifecycle {
public:
    // Component became enabled on an active node (or its node became active).
    void Activate(Component* c);
    // Component is leaving the live state; `nodeDeactivated` also stops its routines.
    void Deactivate(Component* c, bool nodeDeactivated);
    void Attach(Component* c, unsigned updateMask);

    // While a batch is open, Awake and OnEnable wait until it closes, so a scene builder or
    // prefab can wire references between its components before any of them wakes.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // An idle component stays live (enabled, no OnDisable) and keeps its place in the update
    // order, but its Update and LateUpdate are skipped until it is busy again. Being idle lasts
    // while the component is live: one that is disabled and enabled again starts busy.
    void SetIdle(Component* c, bool idle);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();

    void QueueDestroy(Node* n);
    void QueueDestroy(Component* c);
    // Destroys everything queued, including what OnDestroy handlers queue in turn.
    void Sweep();
    void DestroyNow(Node* n);
    void DestroyNow(Component* c);

    void BroadcastPause(const std::vector<Scene*>& scenes, bool paused);
    void BroadcastFocus(const std::vector<Scene*>& scenes, bool focused);
    void BroadcastQuit(const std::vector<Scene*>& scenes);

    size_t updateCount() const { return liveUpdates_; }

private:
    void DoActivate(Component* c);
    // The idle flag sits beside the pointer so that skipping an idle component reads no
    // component memory at all.
    struct Entry {
        Component* c = nullptr;
        bool idle = false;
    };
    void Register(std::vector<Entry>& list, int& slot, Component* c, size_t& live);
    void Unregister(std::vector<Entry>& list, int& slot, size_t& live);
    void CompactList(std::vector<Entry>& list, bool late);
    void DeactivateTree(Node* n);
    void DestroyCallbacks(Node* n);

    int batchDepth_ = 0;
    std::vector<Ref<Component>> pendingActivation_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Entry> updates_, lateUpdates_;
    size_t liveUpdates_ = 0, liveLate_ = 0;
    int iterating_ = 0;
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
};

// RAII form of Lifecycle::BeginBatch/EndBatch on the current engine.
class ActivationBatch {
public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};

}  // namespace brindle
