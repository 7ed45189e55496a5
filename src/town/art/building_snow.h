// The snow and ice colours the pieces of BuildingParts share across its files.
#pragma once

#include "town/art/art_types.h"

namespace town::art::snow {

constexpr Color kSnow = Color::Rgb(0xfbfdff);
constexpr Color kSnowShade = Color::Rgb(0xcfe2f3);
constexpr Color kIce = Color::Rgb(0xbfe6fa);

}  // namespace town::art::snow
