/*
 * Merges the world bounds of a node's sprite renderers or 2D colliders into one box and finds its
 * centre, and also destroys a node's children. The public methods test for null first, so the
 * helpers can take references.
 */
#include "toolkit/utils/transform_utils.h"

#include "platform/engine/node.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace VAdiva::Modules::Utils {

namespace {
template <class T>
brindle::Bounds Union(const brindle::Node& node) {
    brindle::Bounds all;
    // With no component found the loop does nothing and the box stays invalid, which CenterOr
    // relies on.
    for (const T* c : node.GetComponentsInChildren<T>()) all.Encapsulate(c->bounds());
    return all;
}

brindle::Vec3 CenterOr(const brindle::Bounds& b, const brindle::Node& node) {
    brindle::Vec3 own = node.transform().position();
    // An empty box sits at the origin, so its centre would wrongly place a node without pictures
    // there.
    if (!b.valid) return own;
    return {b.center(), own.z};
}
}  // namespace

void TransformUtils::DestroyChildren(brindle::Node* node) {
    if (!node) return;
    // Destruction is deferred, so the list of children stays as it is while it is walked.
    for (brindle::Node* child : node->children()) brindle::Node::Destroy(child);
}

brindle::Bounds TransformUtils::GetBounds(const brindle::Node* node) {
    if (!node) return {};
    return Union<brindle::SpriteRenderer>(*node);
}

brindle::Vec3 TransformUtils::GetCenterWorldPointByRenderers(const brindle::Node* node) {
    if (!node) return {};
    return CenterOr(Union<brindle::SpriteRenderer>(*node), *node);
}

brindle::Vec3 TransformUtils::GetCenterWorldPointByColliders(const brindle::Node* node) {
    if (!node) return {};
    return CenterOr(Union<brindle::Collider2D>(*node), *node);
}

}  // namespace VAdiva::Modules::Utils
