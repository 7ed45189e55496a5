/*
 * Forwards a component's requests to its node and to the current engine's lifecycle and routine
 * runner, keeping little more than the enabled flag itself.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"

namespace brindle {

Component::~Component() = default;

Transform& Component::transform() const { return node_->transform(); }
const std::string& Component::name() const { return node_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without a node, or under an inactive one, only the flag changes and no callback is triggered
    // from here.
    if (!node_ || !node_->activeInHierarchy()) return;
    auto& lc = Engine::Current().lifecycle();
    if (enabled) lc.Activate(this);
    else lc.Deactivate(this, false);
}

void Component::SetUpdateIdle(bool idle) {
    // A request made while the component is not live is dropped, not remembered.
    if (live_) Engine::Current().lifecycle().SetIdle(this, idle);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!node_ || !node_->activeInHierarchy() || IsDestroyPending()) {
        Log::Warning("Routine couldn't be started because the node '" + (node_ ? node_->name() : std::string("?")) +
                     "' is inactive or destroyed");
        return {};
    }
    // The life token identifies the owner; StopAllRoutines passes the same one to reach these
    // routines.
    return Engine::Current().routines().Start(lifeToken().get(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) Engine::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() { Engine::Current().routines().StopAllOf(lifeToken().get()); }

}  // namespace brindle
