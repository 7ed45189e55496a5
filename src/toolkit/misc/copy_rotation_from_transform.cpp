/*
 * Overwrites this node's rotation with the target's on each LateUpdate; its position is not
 * touched.
 */
#include "toolkit/misc/copy_rotation_from_transform.h"

#include "platform/engine/node.h"

namespace VAdiva::Modules::Misc {

void CopyRotationFromTransform::LateUpdate() {
    if (brindle::Node* target = _target.get()) transform().SetRotation(target->transform().rotation());
}

}  // namespace VAdiva::Modules::Misc
