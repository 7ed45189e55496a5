// One piece of the packing puzzle: a picture covering a pattern of cells, loose furniture that
// starts in the items bar, an item that lives on the grid and slides, or one that never moves.
#pragma once

#include <cstdint>
#include <vector>

#include "packing/grids_sizes.h"
#include "packing/level_location.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace brindle {
class SpriteRenderer;
}

namespace Packing {

class SpriteMaterial;

class Item : public brindle::Component {
public:
    enum class ItemBehaviours : int32_t { Default = 0, OnGrid = 1, Static = 2 };
    enum class States : int32_t { OnBar = 0, OnGrid = 1, Dragging = 2 };

    // Draw orders of the picture: loose and dragged furniture above what lies on the grid.
    static constexpr int kAboveGridOrder = 10;
    static constexpr int kOnGridOrder = 0;

    // Set by the level.
    int32_t _width = 1;
    int32_t _height = 1;
    brindle::Vec2 _offset{};  // centre of cell (0, 0) from the item's position, in cells
    GridsSizes _gridSize = GridsSizes::Big;
    LevelLocationRef _levelLocation;
    std::vector<bool> _itemOnGrid;  // column + row * _width, row 0 at the bottom
    brindle::Ref<brindle::SpriteRenderer> _spriteRenderer;
    ItemBehaviours _itemBehaviour = ItemBehaviours::Default;
    brindle::Color _gizmosColor{1, 0, 1, 1};
    float _borderWidth = 0.05f;

    States State = States::OnBar;

    GridsSizes GridSize() const { return _gridSize; }
    const LevelLocationRef& Location() const { return _levelLocation; }
    int32_t Width() const { return _width; }
    int32_t Height() const { return _height; }
    brindle::Vec2 GridOffset() const { return _offset; }
    const std::vector<bool>& CellsMask() const { return _itemOnGrid; }
    brindle::SpriteRenderer* SpriteRenderer() const;
    ItemBehaviours ItemBehaviour() const { return _itemBehaviour; }

    // One world point per covered cell, row 0 first and columns ascending; the first is the
    // anchor cell's centre.
    std::vector<brindle::Vec3> GetCellsCenters() const;
    // Stores the state and sets the picture's draw order.
    void SetState(States newState);
    // After `offset` seconds, up by 0.2 and back in 0.3 s; the whole hop ten times.
    void Jump(float offset);
    void GrabSpriteRenderer();
    // Replaces a mask whose length does not match the size by an all-true one.
    void OnValidate();

    // The move that carries the item to its cells or back to the bar. While it runs the item
    // cannot be picked: the move's end hands the item to its next owner, which must not find it
    // already in the player's hand.
    void SetMoveTween(brindle::Tween move) { moveTween_ = move; }
    bool IsMoving() const { return moveTween_.IsActive(); }

    // The shared material of the picture (items that live on the grid share one).
    void SetSharedMaterial(const std::shared_ptr<SpriteMaterial>& material);
    const std::shared_ptr<SpriteMaterial>& sharedMaterial() const { return material_; }

    void Awake() override;

private:
    brindle::Tween moveTween_;
    std::shared_ptr<SpriteMaterial> material_;
};

const char* ItemBehaviourName(Item::ItemBehaviours behaviour);
const char* ItemStateName(Item::States state);

}  // namespace Packing
