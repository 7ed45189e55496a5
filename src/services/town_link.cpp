/*
 * Forwards to GameControler::Find, so callers need only the forward declaration.
 */
#include "services/town_link.h"

#include "platform/engine/engine.h"
#include "town/game_controler.h"

namespace services {

GameControler* TownController() {
    return GameControler::Find();
}

}  // namespace services
