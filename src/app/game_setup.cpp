#include "app/game_host.h"
#include "app/showcase_scene.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"

namespace brindle::app {

void RegisterGame(GameHost& host) {
    // Until the town exists the game opens the engine showcase.
    RegisterShowcaseScene(host, 0);
}

}  // namespace brindle::app
