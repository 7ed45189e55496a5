// Helpers over a node and everything below it: clearing its children and the world-space box
// of what it draws (or of its 2D colliders), e.g. to frame a camera on it.
#pragma once

#include "platform/engine/math.h"

namespace brindle {
class Node;
}

namespace VAdiva::Modules::Utils {

class TransformUtils {
public:
    // Marks every child (with its subtree) for destruction at the end of the frame; the node
    // itself stays. A null node is ignored.
    static void DestroyChildren(brindle::Node* node);

    // The union of the world bounds of every sprite renderer on the node and below it, on
    // active nodes; an empty box (invalid, at the origin) when there is none.
    static brindle::Bounds GetBounds(const brindle::Node* node);

    // The centre of the box spanning those renderers, at the node's own depth (z). With
    // nothing to span, the node's own world position: the only centre that means anything.
    static brindle::Vec3 GetCenterWorldPointByRenderers(const brindle::Node* node);
    // The same over the 2D colliders on the node and below it.
    static brindle::Vec3 GetCenterWorldPointByColliders(const brindle::Node* node);
};

}  // namespace VAdiva::Modules::Utils
