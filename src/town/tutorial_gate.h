// The tutorial's gate in the town. What a tap on a plot may do while the tutorial runs: one row per step that
// waits for a plot (which plot, whether its timer must run, how the guide moves on, which offer opens). Any
// other tap gives the town its input back; once the tutorial is done the build flow answers.
#pragma once

#include <cstdint>

class BuildFlow;
class GameControler;
class HouseSlot;

class TutorialGate {
public:
    TutorialGate(GameControler& town, BuildFlow& build) : town_(town), build_(build) {}

    // A tap on a plot the town let through (input on, nothing on the truck, no minigame, its
    // biome open). It opens at most one offer; when none opens the town takes taps again.
    void Tap(HouseSlot& house);
    // A returning player's tutorial goes on from the checkpoint `stage` the record keeps, at the
    // step the plots' state says it had reached.
    void Resume(int32_t stage);

private:
    GameControler& town_;
    BuildFlow& build_;
};
