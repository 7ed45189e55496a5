#include "app/showcase_scene.h"

#include "app/game_host.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/camera.h"

namespace brindle::app {

void RegisterShowcaseScene(GameHost& host) {
    host.engine().scenes().Register(0, "Showcase", [](Scene&) {
        Node* cam = Node::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
    });
}

}  // namespace brindle::app
