// The house page of the build offer: every house type of the plot's biome.
#pragma once

#include "town/panels/build_page_panel.h"

class BiomeType;

class BuildHousePanel : public BuildPagePanel {
public:
    const char* panelName() const override { return "BuildHousePanel"; }
    // Card i: the first picture of house type i of the biome, housesPrices[i] and housesTimes[i].
    void Setup(const BiomeType* biome, IndexAction buildClickedCallback);
};
