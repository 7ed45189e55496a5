// Position, rotation (about the view axis, degrees) and scale of a node relative to its
// parent, with the cached local-to-world matrix.
#pragma once

#include <cstdint>

#include "platform/engine/math.h"

namespace brindle {

class Node;
class Transform;

// Told when a transform's world placement may have changed, at the moment it changes: physics
// keeps the colliders that moved instead of asking every collider every frame.
class TransformWatcher {
public:
    virtual void TransformMoved(Transform& moved) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(Node& node) : node_(&node) {}

    Node& node() const { return *node_; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vec3 localPosition() const { return pos_; }
    void SetLocalPosition(Vec3 p);
    float localRotation() const { return rot_; }  // degrees about z
    void SetLocalRotation(float degrees);
    Vec3 localScale() const { return scale_; }
    void SetLocalScale(Vec3 s);
    void SetLocalScale(float s) { SetLocalScale(Vec3{s, s, s}); }

    Vec3 position() const;
    void SetPosition(Vec3 p);
    float rotation() const;  // world degrees about z
    void SetRotation(float degrees);
    Vec3 lossyScale() const;

    const Mat3& localToWorld() const;
    Mat3 worldToLocal() const { return localToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return worldToLocal().Apply(world); }
    Vec2 TransformVector(Vec2 v) const { return localToWorld().ApplyVector(v); }

    void Translate(Vec3 delta) { SetLocalPosition(pos_ + delta); }
    void Rotate(float degrees) { SetLocalRotation(rot_ + degrees); }

    // Bumped whenever this transform's world placement may have changed.
    uint64_t version() const;

    // One watcher per transform, counted: each Watch is undone by one Unwatch.
    void Watch(TransformWatcher* watcher);
    void Unwatch(TransformWatcher* watcher);

private:
    friend class Node;
    void MarkDirty();
    Node* node_;
    Vec3 pos_{};
    float rot_ = 0;
    Vec3 scale_{1, 1, 1};
    mutable Mat3 world_{};
    mutable float worldZ_ = 0;
    mutable bool dirty_ = true;
    uint64_t version_ = 1;
    TransformWatcher* watcher_ = nullptr;
    int watchers_ = 0;
};

}  // namespace brindle
