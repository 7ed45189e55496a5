// How the services reach the town controller without making one: they run in the town scene,
// but also in tests and scenes without a town, where a lookup must not start a town of its own.
#pragma once

class GameControler;

namespace services {

// The town controller when one exists, else null.
GameControler* TownController();

}  // namespace services
