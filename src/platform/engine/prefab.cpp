/*
 * Runs a prefab's build function inside an activation batch; an empty function gives null.
 */
#include "platform/engine/prefab.h"

#include "platform/engine/lifecycle.h"
#include "platform/engine/node.h"

namespace brindle {

Node* Prefab::Instantiate(Node* parent) const {
    ActivationBatch batch;
    return build_ ? build_(parent) : nullptr;
}

Node* Prefab::Instantiate(Vec3 worldPosition, Node* parent) const {
    ActivationBatch batch;
    Node* n = build_ ? build_(parent) : nullptr;
    // The move happens while the batch is still open.
    if (n) n->transform().SetPosition(worldPosition);
    return n;
}

}  // namespace brindle
