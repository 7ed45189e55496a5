// What a tap on a plot may do while the tutorial runs: one row per step that waits for a plot
// (which plot, whether its timer must run, how the guide moves on, which offer opens). Any
// other tap gives the town its input back; once the tutorial is done the build flow answers.
#pragma once

class BuildFlow;
class GameControler;
class HouseSlot;

class TutorialGate {
public:
    TutorialGate(GameControler& town, BuildFlow& build) : town_(town), build_(build) {}

    // A tap on a plot the town let through (input on, nothing on the truck, no minigame, its
    // biome open). It opens at most one offer; when none opens the town takes taps again.
    void Tap(HouseSlot& house);

private:
    GameControler& town_;
    BuildFlow& build_;
};
