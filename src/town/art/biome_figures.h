// The small figures the section decorations are made of (snowmen, cacti, boats, candy trees,
// lanterns...), shared by nothing but BiomeArt's decoration table. Each stands on the ground
// line `gy`, centred on `cx`, in texture pixels, y down.
#pragma once

#include "town/art/brush.h"

namespace town::art {
class BuildingParts;
class NatureParts;
}  // namespace town::art

namespace town::art::figures {

// Small marks, for the figures and the ground's detail alike: a short stroke and a petal.
void Sprinkle(Painter& p, Vec2 c, float len, float angle, Color col);
void PetalAt(Painter& p, Vec2 c, float r, float angle, Color col);

// Winter.
void Snowman(const Brush& b, float cx, float gy, float size);
void Birch(const NatureParts& n, const Brush& b, float cx, float gy, float h);
void IceCrystals(const Brush& b, float cx, float gy, float size);
// Desert.
void Cactus(const Brush& b, float cx, float gy, float h);
void PricklyPear(const Brush& b, float cx, float gy, float size);
void Pots(const Brush& b, float cx, float gy, float size);
void Well(const Brush& b, float cx, float gy, float size);
// The floating town.
void Buoy(const Brush& b, float cx, float gy, float size);
void LilyPads(const Brush& b, float cx, float gy, float size);
void Sailboat(const Brush& b, float cx, float gy, float size);
void PierPosts(const Brush& b, float cx, float gy, float size);
void Island(const BuildingParts& k, float cx, float gy, float size);
// Candy land.
void LollipopTree(const Brush& b, float cx, float gy, float h, Color candy);
void CandyCanes(const Brush& b, float cx, float gy, float h);
void CottonCandyTree(const Brush& b, float cx, float gy, float h);
void GiftBoxes(const Brush& b, float cx, float gy, float size);
void Cupcake(const Brush& b, float cx, float gy, float size);
// China.
void Bamboo(const Brush& b, float cx, float gy, float h);
void Sakura(const NatureParts& n, const Brush& b, float cx, float gy, float h);
void StoneLantern(const Brush& b, float cx, float gy, float h);
void Bonsai(const Brush& b, float cx, float gy, float h);
void LanternPost(const BuildingParts& k, float cx, float gy, float h);
// Forest.
void Mushrooms(const Brush& b, float cx, float gy, float size);
void LogPile(const Brush& b, float cx, float gy, float size);

}  // namespace town::art::figures
