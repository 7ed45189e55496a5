// Base of every behaviour attached to a node, with the lifecycle callbacks the engine calls
// (Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy, pause, focus, quit).
#pragma once

#include <string>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace brindle {

class Node;
class Transform;
class Collider2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& node() const { return *node_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy: the state in which Update runs.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    // Starts a frame-stepped routine owned by this component. It runs at once up to its first
    // wait and stops when the component is destroyed or its node is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle, called by the engine only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    // Physics triggers (2D), reported once per enter and once per exit.
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}

protected:
    // While idle the engine skips this component's Update and LateUpdate, though it stays
    // enabled; it keeps its place in the update order for when it is busy again. For components
    // with nothing to do most of the time, which must not cost a call every frame.
    void SetUpdateIdle(bool idle);

private:
    friend class Node;
    friend class Lifecycle;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;     // OnEnable called and OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;  // OnDestroy called
    unsigned updateMask_ = 0; // which per-frame callbacks the concrete class overrides
    int updateSlot_ = -1;
    int lateSlot_ = -1;
};

}  // namespace brindle
