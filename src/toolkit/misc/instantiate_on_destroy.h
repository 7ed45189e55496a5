// Leaves a copy of a template (debris, a pickup, a puff) where its node is destroyed.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/prefab.h"

namespace VAdiva::Modules::Misc {

class InstantiateOnDestroy : public brindle::Component {
public:
    brindle::PrefabRef _template;
    brindle::Vec3 _offset{0, 0, 0};

    void OnApplicationQuit() override { quitting_ = true; }
    // Builds the copy at this node's world position + offset. Not when the node goes
    // because its scene is unloading or the application is closing: the copy would be built
    // into a scene that is being torn down.
    void OnDestroy() override;

private:
    bool quitting_ = false;
};

}  // namespace VAdiva::Modules::Misc
