/*
 * Starts a countdown on enable that reads the delay when its wait begins, then destroys the whole
 * node.
 */
#include "toolkit/misc/destroy_node_with_delay.h"

#include "platform/engine/node.h"

namespace VAdiva::Modules::Misc {

void DestroyNodeWithDelay::OnEnable() {
    StartRoutine(DestroyAfterDelay());
}

brindle::Routine DestroyNodeWithDelay::DestroyAfterDelay() {
    co_await brindle::Wait(_delay);
    brindle::Node::Destroy(&node());
}

}  // namespace VAdiva::Modules::Misc
