/*
 * Stores placement relative to the parent and derives the world matrix lazily. Setters change a
 * local value and call MarkDirty, which flags the subtree; localToWorld rebuilds flagged matrices
 * from the parent down on the next read. Parent and child links live in the node, so hierarchy
 * calls go through it.
 */
#include "platform/engine/transform.h"

#include "platform/engine/node.h"

namespace brindle {

Transform* Transform::parent() const { return node_->parent() ? &node_->parent()->transform() : nullptr; }
int Transform::childCount() const { return node_->childCount(); }
Transform* Transform::GetChild(int index) const { return &node_->GetChild(index)->transform(); }
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    node_->SetParent(parent ? &parent->node() : nullptr, worldPositionStays);
}

void Transform::MarkDirty() {
    ++version_;
    if (watcher_) watcher_->TransformMoved(*this);
    // Holds because localToWorld cleans a parent before its child. The version bump and watcher
    // call come first, so they happen even on this early return.
    if (dirty_) return;  // a dirty transform's subtree is already dirty
    dirty_ = true;
    for (int i = 0; i < node_->childCount(); ++i) node_->GetChild(i)->transform().MarkDirty();
}

void Transform::Watch(TransformWatcher* watcher) {
    watcher_ = watcher;
    ++watchers_;
}

void Transform::Unwatch(TransformWatcher* watcher) {
    if (watcher_ != watcher || watchers_ == 0) return;
    if (--watchers_ == 0) watcher_ = nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
    pos_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
    rot_ = degrees;
    MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    scale_ = s;
    MarkDirty();
}

const Mat3& Transform::localToWorld() const {
    if (dirty_) {
        Mat3 local = Mat3::TRS(pos_.xy(), rot_, scale_.xy());
        if (Transform* p = parent()) {
            // This call also refreshes the parent's worldZ_, which the next line reads.
            world_ = p->localToWorld() * local;
            worldZ_ = p->worldZ_ + pos_.z;
        } else {
            world_ = local;
            worldZ_ = pos_.z;
        }
        dirty_ = false;
    }
    return world_;
}

// Ancestor versions are added because MarkDirty stops at an already dirty node: two parent moves
// without a read between them bump a clean child once, but the sum grows both times.
uint64_t Transform::version() const {
    uint64_t v = version_;
    for (Transform* p = parent(); p; p = p->parent()) v += p->version_;
    return v;
}

Vec3 Transform::position() const {
    const Mat3& m = localToWorld();
    return {m.tx, m.ty, worldZ_};
}

void Transform::SetPosition(Vec3 p) {
    if (Transform* par = parent()) {
        Vec2 local = par->InverseTransformPoint(p.xy());
        par->localToWorld();
        SetLocalPosition({local.x, local.y, p.z - par->worldZ_});
    } else {
        SetLocalPosition(p);
    }
}

float Transform::rotation() const {
    // Angles add without wrapping: 20 under a parent at 350 gives 370.
    float r = rot_;
    for (Transform* p = parent(); p; p = p->parent()) r += p->rot_;
    return r;
}

void Transform::SetRotation(float degrees) {
    Transform* p = parent();
    SetLocalRotation(p ? degrees - p->rotation() : degrees);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = scale_;
    for (Transform* p = parent(); p; p = p->parent()) s = Vec3::Scale(s, p->scale_);
    return s;
}

}  // namespace brindle
