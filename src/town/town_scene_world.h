// The world part of the town scene: the camera, the three biome sections with their plots
// (each with its timer overlay, badges, construction picture, particles and walkers), the
// lock, the bank and the delivery truck; and the template the sections above them are
// copied from.
#pragma once

#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/prefab.h"

namespace brindle {
class Node;
}
class Bank;
class Biome;
class CameraMover;
class Lock;
class TownAssets;
class Truck;

namespace town {

// Sorting order of a world picture standing at `worldY`: lower on the screen is in front.
int DepthOrder(float worldY);

// Sorting layer of the plots' overlays (badges, timers), the lock sign and the truck: above
// every building.
constexpr int kOverlayLayer = 5;
// The picture that flies to the encyclopedia passes over everything in the world.
constexpr int kFlyingIconLayer = 6;

// What the controller needs of the town's world.
struct TownWorld {
    brindle::Node* cameraNode = nullptr;
    CameraMover* cameraMover = nullptr;
    brindle::Node* city = nullptr;
    std::vector<brindle::Ref<Biome>> biomes;
    Lock* lock = nullptr;
    Bank* bank = nullptr;
    Truck* truck = nullptr;
};

// Builds the world in the scene being built.
TownWorld BuildTownWorld(const TownAssets& assets);

// The template of a generated section: a section with every part of the scene's own ones and
// no kind; the copy is given its kind and number, then NumberSection, and dresses itself.
brindle::PrefabRef GeneratedSectionTemplate();
// Names a section's nodes and buttons after its biome number ("Biome4", "HouseSlot/24",
// "plot.speedup.24", "SpecialHouseSlot/4") and gives its plots their general indexes.
void NumberSection(Biome& section);

}  // namespace town
