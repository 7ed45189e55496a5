// One build-puzzle layout: the building it builds (biome kind and style index) and the recipe
// of its pieces, the building's own picture cut by PieceCutter. Instantiating it builds the
// slots that show the building's outline, the loose pieces on the tray, and the whole picture
// the finished building shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace brindle {
class Node;
class SpriteRenderer;
}  // namespace brindle
class BiomeType;
class PlaceablePiece;
class TargetPiece;

// Where a layout goes in the puzzle's world (the camera shows at least 5.6 x 10 units around
// the origin; the town's top and bottom bars cover the top 0.94 and the lowest 1.04).
struct PuzzleBoard {
    static constexpr brindle::Vec2 kBuildingCentre{0, 1.5f};
    static constexpr brindle::Vec2 kBuildingSize{3.4f, 3.45f};
    static constexpr brindle::Vec2 kTrayCentre{0, -2.2f};
    static constexpr brindle::Vec2 kTraySize{5.3f, 3.1f};
    // Loose pieces on the tray are at most this share of their size in the building.
    static constexpr float kMaxTrayScale = 0.8f;
    // Draw orders: slots under the pieces placed in them, the whole building over those, the
    // figures beside it, and loose pieces over everything of the building.
    static constexpr int kSlotOrder = 4, kPieceOrder = 20, kBuildingOrder = 11;
};

class LvlTemplate {
public:
    const BiomeType* biome = nullptr;
    int32_t spriteIndex = 0;
    std::string picture;  // the ArtBook picture the layout cuts
    int pieceCount = 6;
    uint64_t seed = 0;

    struct Instance {
        brindle::Node* root = nullptr;
        std::vector<brindle::Ref<PlaceablePiece>> pieces;
        std::vector<brindle::Ref<TargetPiece>> targets;
        brindle::Ref<brindle::SpriteRenderer> building;  // the whole picture, disabled
    };
    // Builds the layout under `parent` (null root and no pieces when its picture has nothing
    // to cut). Slots and pieces are named "Slot/<index>" and "Piece/<index>".
    Instance Instantiate(brindle::Node* parent) const;
};
