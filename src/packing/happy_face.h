// The face painted inside a container: it pops in when the level starts, then bobs and blinks.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace brindle {
class SkeletonAnimation;
}

namespace Packing {

class HappyFace : public brindle::Component {
public:
    brindle::Ref<brindle::SkeletonAnimation> _skeleton;
    std::string _animationStart = "start";
    std::string _animationLoop = "loop";

    // The start animation once, then the loop queued after it.
    void Start() override;
};

}  // namespace Packing
