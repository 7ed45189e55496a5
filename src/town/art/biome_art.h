// The pieces of a town section per biome kind: the opaque ground ("biome/<k>/background"),
// the long road through it and the short side paths, six decorations ("biome/<k>/deco/odd|even/<i>")
// and the stream bridge ("biome/bridge").
#pragma once

#include "platform/render/painter.h"
#include "town/art/art_types.h"
#include "town/art/biome_style.h"

namespace town::art {

class BiomeArt {
public:
    static constexpr float kSectionWidth = 6.0f, kSectionHeight = 10.7f;
    static constexpr float kRoadWidth = 0.5f;
    static constexpr float kPathWidth = 0.9f, kPathHeight = 0.3f;
    static constexpr float kBridgeWidth = 1.2f, kBridgeHeight = 0.8f;
    static constexpr int kDecorations = 3;  // per set; each kind has an odd and an even set

    static void Register();
    static void PaintBackground(Painter& p, ArtBiome biome);
    // The road material over the whole texture; `vertical` for the long road.
    static void PaintRoad(Painter& p, ArtBiome biome, bool vertical);
    static void PaintDecoration(Painter& p, ArtBiome biome, bool odd, int index);
    // `stream`: the bridge over a painted stream; without it, the bridge alone (over water).
    static void PaintBridge(Painter& p, bool stream = true);
};

}  // namespace town::art
