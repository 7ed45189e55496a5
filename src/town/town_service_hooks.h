// What the services read and change of the town, which they cannot include: the controller
// registers these from its start to its end.
#pragma once

#include "services/town_hooks.h"

class GameControler;

// Hooks that follow `town` while it lives and do without it (effects on, no tracking, value 0,
// no save) once it is gone.
services::TownHooks TownServiceHooks(GameControler& town);
