// Destroys its node a fixed time after it is enabled (scaled game time). The countdown is a
// routine of this component, so deactivating the node cancels it and enabling it again
// starts a fresh one.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace VAdiva::Modules::Misc {

class DestroyNodeWithDelay : public brindle::Component {
public:
    float _delay = 0;  // seconds

    void OnEnable() override;

private:
    brindle::Routine DestroyAfterDelay();
};

}  // namespace VAdiva::Modules::Misc
