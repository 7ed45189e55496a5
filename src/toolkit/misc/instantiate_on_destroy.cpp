/*
 * Spawns the template from OnDestroy, unless none is set, the quit flag is up or the node's scene
 * is not loaded.
 */
#include "toolkit/misc/instantiate_on_destroy.h"

#include "platform/engine/node.h"
#include "platform/engine/scene.h"

namespace VAdiva::Modules::Misc {

void InstantiateOnDestroy::OnDestroy() {
    if (!_template || quitting_) return;
    brindle::Scene* scene = node().scene();
    if (!scene || !scene->isLoaded()) return;
    _template->Instantiate(transform().position() + _offset);
}

}  // namespace VAdiva::Modules::Misc
