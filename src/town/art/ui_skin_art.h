// The town's interface skins ("ui/popup", "ui/button_green", ...): nine-sliced panels, buttons,
// bars, tabs and badges, at 100 pixels per unit of the 1080 x 1920 reference canvas. Their
// borders are set so each stretches to any size without smearing its corners.
#pragma once

#include <string>
#include <vector>

#include "town/art/art_types.h"

namespace town::art {

class UiSkinArt {
public:
    static void Register();
    static const std::vector<std::string>& Names();
};

}  // namespace town::art
