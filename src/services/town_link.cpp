#include "services/town_link.h"

#include "platform/engine/engine.h"
#include "town/game_controler.h"

namespace services {

GameControler* TownController() {
    if (!brindle::Engine::TryCurrent()) return nullptr;
    // Instance() searches active nodes only; asking it with nothing there would make a controller.
    if (SingletonComponent<GameControler>::HasInstance() || brindle::FindObjectOfType<GameControler>())
        return GameControler::Instance();
    return nullptr;
}

}  // namespace services
