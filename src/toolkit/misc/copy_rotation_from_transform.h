// Keeps its node turned like another node, applied after every frame's updates so it sees
// the target's final rotation of the frame.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace brindle {
class Node;
}

namespace VAdiva::Modules::Misc {

class CopyRotationFromTransform : public brindle::Component {
public:
    brindle::Ref<brindle::Node> _target;  // nothing is copied while it is unset or destroyed

    void LateUpdate() override;
};

}  // namespace VAdiva::Modules::Misc
