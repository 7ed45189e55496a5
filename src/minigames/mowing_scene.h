// Builds the mowing game's scene (scene 4): its camera over a meadow, the mower, the lawn's
// parent, the progress bar, the skip button, the first-time hint and the reward panel, wired
// to one LevelControler that the town finds and sets up.
#pragma once

#include <vector>

#include "minigames/mowing_layout.h"

namespace minigames {

void BuildMowingScene(const std::vector<MowingLayout>& layouts);

}  // namespace minigames
