/*
 * Keeps an item's cell mask, draw order, material and hop in step with its fields. Awake fits the
 * mask to the size and finds a renderer, after which GetCellsCenters turns the mask into world
 * points.
 */
#include "packing/item.h"

#include "packing/sprite_material.h"
#include "platform/engine/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/sequence.h"

namespace Packing {

using namespace brindle;

// Inside the class this name means the method, so the type is written with its namespace there.
SpriteRenderer* Item::SpriteRenderer() const {
    return _spriteRenderer.get();
}

void Item::Awake() {
    OnValidate();
    if (!_spriteRenderer) GrabSpriteRenderer();
}

void Item::OnValidate() {
    // Negative sizes count as zero. Only the number of cells is compared, so a mask of matching
    // length keeps its gaps.
    const size_t cells = static_cast<size_t>(std::max(0, _width) * std::max(0, _height));
    if (_itemOnGrid.size() != cells) _itemOnGrid.assign(cells, true);
}

void Item::GrabSpriteRenderer() {
    _spriteRenderer = GetComponent<brindle::SpriteRenderer>();
}

// The offset is in cells, so it is scaled along with the column and row. With a Medium side of
// 2.08, an x offset of -0.5 and a width of 2, the centres lie at -1.04 and +1.04 from the item.
std::vector<Vec3> Item::GetCellsCenters() const {
    const float a = CellSizes::GetSize(_gridSize);
    const Vec3 p = transform().position();
    std::vector<Vec3> out;
    for (int32_t row = 0; row < _height; ++row)
        for (int32_t column = 0; column < _width; ++column) {
            const size_t i = static_cast<size_t>(column + row * _width);
            // Cells beyond the end of a short mask count as not covered.
            if (i < _itemOnGrid.size() && _itemOnGrid[i])
                out.push_back({p.x + a * (static_cast<float>(column) + _offset.x),
                               p.y + a * (static_cast<float>(row) + _offset.y), p.z});
        }
    return out;
}

void Item::SetState(States newState) {
    // Stored before the renderer check, so an item without a picture still changes state.
    State = newState;
    brindle::SpriteRenderer* r = SpriteRenderer();
    if (!r) return;
    switch (newState) {
        case States::OnBar:
        case States::Dragging:
            r->sortingOrder = kAboveGridOrder;
            break;
        case States::OnGrid:
            r->sortingOrder = kOnGridOrder;
            break;
    }
}

void Item::Jump(float offset) {
    // Read once, so the hops return to one height. Called in mid-hop, it would take the raised
    // height as the base.
    const float y = transform().localPosition().y;
    Sequence::Create(this)
        .AppendInterval(offset)
        .Append(Tween::LocalMoveY(&node(), y + 0.2f, 0.15f))
        .Append(Tween::LocalMoveY(&node(), y, 0.15f))
        .SetLoops(10);
}

void Item::SetSharedMaterial(const std::shared_ptr<SpriteMaterial>& material) {
    brindle::SpriteRenderer* r = SpriteRenderer();
    // The renderer leaves the old material before the pointer is replaced. Passing null only
    // unbinds.
    if (material_ && r) material_->Unbind(*r);
    material_ = material;
    if (material_ && r) material_->Bind(*r);
}

const char* ItemBehaviourName(Item::ItemBehaviours behaviour) {
    switch (behaviour) {
        case Item::ItemBehaviours::Default:
            return "Default";
        case Item::ItemBehaviours::OnGrid:
            return "OnGrid";
        case Item::ItemBehaviours::Static:
            return "Static";
    }
    return "?";
}

const char* ItemStateName(Item::States state) {
    switch (state) {
        case Item::States::OnBar:
            return "OnBar";
        case Item::States::OnGrid:
            return "OnGrid";
        case Item::States::Dragging:
            return "Dragging";
    }
    return "?";
}

}  // namespace Packing
