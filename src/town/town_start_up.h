// The town's start-up: the advertising and analytics services it configures when enabled, and
// the restoring of the town from the record (tutorial or daily reward, tasks and ranking,
// offline income, panels, camera, plots and unclaimed level rewards) before the first frame.
#pragma once

#include <cstdint>

#include "platform/engine/routine.h"

class GameControler;

class TownStartUp {
public:
    explicit TownStartUp(GameControler& town) : town_(town) {}

    void StartServices();
    // Leaves the town started (`startedUp()`), or logs why it could not be.
    void Run();

private:
    void WireButtons();
    // A returning player's tutorial goes on from its checkpoint once the town has settled.
    brindle::Routine Resume(int32_t stage);

    GameControler& town_;
};
