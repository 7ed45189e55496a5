// Scene 3, the house-upgrade minigame: the packing puzzle's scene, with its sounds, adverts and
// analytics reports connected to the town's for as long as the scene is loaded.
#pragma once

namespace minigames {

void BuildPackingUpgradeScene();

}  // namespace minigames
