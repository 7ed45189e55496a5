// The garden page of the build offer: every garden type.
#pragma once

#include "town/panels/build_page_panel.h"

class BiomeType;

class BuildAreaPanel : public BuildPagePanel {
public:
    const char* panelName() const override { return "BuildAreaPanel"; }
    // Card i: the first picture of garden type i, areaPrices[i] and areaTimes[i].
    void Setup(const BiomeType* biome, IndexAction buildAreaClickedCallback);
};
