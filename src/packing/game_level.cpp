/*
 * Builds the scene tree of a packing level from its LevelDefinition and gives access to the
 * result. LevelTemplate::Instantiate creates the root with its GameLevel, then the container with
 * its face, grids and optional doors, then the items, and last the tutorial, which refers to items
 * and grids by their index. GameLevel keeps refs to the container and the items, and its getters
 * turn them into plain pointers on request. The Grab methods fill the same refs by searching the
 * tree instead.
 */
#include "packing/game_level.h"

#include "packing/art/packing_art.h"
#include "packing/happy_face.h"
#include "packing/item.h"
#include "packing/items_container.h"
#include "packing/items_grid.h"
#include "packing/level_definition.h"
#include "packing/tutorial_controller.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/physics/collider2d.h"
#include "platform/render/art_book.h"
#include "platform/render/sprite_renderer.h"

namespace Packing {

using namespace brindle;

namespace {

// Draw order inside a level: the container behind everything, then its cells and face, the
// items (Item sets 0 on the grid, 10 above it), the doors, the finger.
constexpr int kContainerOrder = -20;
constexpr int kCellsOrder = -18;
constexpr int kFaceOrder = -16;
constexpr int kLidOrder = 30;
constexpr int kFingerOrder = 60;
constexpr float kFaceScale = 1.15f;

}  // namespace

// The container owns the list of grids; without a container the result is empty.
std::vector<ItemsGrid*> GameLevel::Grids() const {
    if (Packing::ItemsContainer* c = ItemsContainer()) return c->Grids();
    return {};
}

// Skips refs whose item no longer exists, so callers need no null check. Positions in the result
// can therefore differ from those in _items.
std::vector<Item*> GameLevel::Items() const {
    std::vector<Item*> out;
    for (const auto& i : _items)
        if (Item* item = i.get()) out.push_back(item);
    return out;
}

Packing::ItemsContainer* GameLevel::ItemsContainer() const {
    return _itemsContainer.get();
}

TutorialController* GameLevel::Tutorial() const {
    return GetComponent<TutorialController>();
}

// Starts from an empty list, so calling it again does not add the same items twice.
void GameLevel::GrabItems() {
    _items.clear();
    for (Item* item : node().GetComponentsInChildren<Item>(true)) _items.emplace_back(item);
}

void GameLevel::GrabContainer() {
    _itemsContainer = node().GetComponentInChildren<Packing::ItemsContainer>(true);
}

void GameLevel::GetLevelLocationByContainer() {
    if (!_itemsContainer) Log::Error("container is not set");
}

// The container has to be looked up before the check that logs its absence. The GUID is replaced
// even if there was one, unlike in EnsureGuid.
void GameLevel::GetAll() {
    GrabItems();
    GrabContainer();
    GetLevelLocationByContainer();
    _guid = NewGuid();
}

void GameLevel::EnsureGuid() {
    if (_guid.empty()) _guid = NewGuid();
}

// Each call builds a separate tree, while the definition is shared and stays unchanged. The nodes
// are created under the given parent, and the returned level is the component on the new root.
GameLevel* LevelTemplate::Instantiate(Node* parent) const {
    ActivationBatch batch;
    const LevelDefinition& d = *definition_;
    Node* root = Node::Create("Level/" + d.name, parent);
    auto* level = root->AddComponent<GameLevel>();
    level->definition = definition_;
    level->_guid = d.guid;
    // A definition without a GUID gives each level built from it a new one; the definition itself
    // keeps its empty value.
    level->EnsureGuid();

    // The container: its picture, built around its grids, centred on its node.
    const Rect body = d.container.body;
    Node* cn = Node::Create("Container", root);
    // The node sits in the middle of the body: x = -2, y = 1, w = 4, h = 3 puts it at (0, 2.5).
    cn->transform().SetLocalPosition({body.x + body.w / 2, body.y + body.h / 2, 0});
    auto* container = cn->AddComponent<ItemsContainer>();
    container->_levelLocation = d.location;
    auto* picture = cn->AddComponent<SpriteRenderer>();
    picture->sprite = ArtBook::Get(PackingArt::ContainerPicture(d.name, d.container));
    picture->sortingOrder = kContainerOrder;
    auto* colors = cn->AddComponent<ColorsController>();
    colors->parts.emplace_back(picture);
    container->_colorsController = colors;
    // The definition gives the face, grids and doors in level coordinates, but their nodes hang
    // under the container, so this centre is subtracted from each. With a centre of (0, 2.5), a
    // grid at (1, 2) gets the local position (1, -0.5).
    const Vec2 containerAt{body.x + body.w / 2, body.y + body.h / 2};

    Node* faceNode = Node::Create("HappyFace", cn);
    faceNode->transform().SetLocalPosition(
        {d.container.face.x - containerAt.x, d.container.face.y - containerAt.y, 0});
    faceNode->transform().SetLocalScale(kFaceScale);
    auto* rig = faceNode->AddComponent<SkeletonAnimation>("happy_face", "", "", false);
    rig->sortingOrder = kFaceOrder;
    faceNode->AddComponent<HappyFace>()->_skeleton = rig;

    for (size_t i = 0; i < d.container.grids.size(); ++i) {
        const GridDefinition& g = d.container.grids[i];
        Node* gn = Node::Create("Grid/" + std::to_string(i), cn);
        gn->transform().SetLocalPosition({g.position.x - containerAt.x, g.position.y - containerAt.y, 0});
        auto* grid = gn->AddComponent<ItemsGrid>();
        grid->_columns = g.columns;
        grid->_rows = g.rows;
        grid->_gridSize = g.size;
        grid->_gridMask = g.mask;
        auto* cells = gn->AddComponent<SpriteRenderer>();
        cells->sprite = ArtBook::Get(PackingArt::GridPicture(d.container.kind, g));
        cells->sortingOrder = kCellsOrder;
        // Added in definition order, since the tutorial below finds its grid by index.
        container->_grids.emplace_back(grid);
        if (!d.container.lids) continue;
        // Two doors a compartment, hinged on its sides, meeting in its middle.
        const Rect area = g.Area();
        for (int side = 0; side < 2; ++side) {
            // Doors are numbered in pairs: grid 1 gets Lid/2 on its left edge and Lid/3 on its
            // right, both at half the height of the area.
            Node* lid = Node::Create("Lid/" + std::to_string(i * 2 + static_cast<size_t>(side)), cn);
            const float x = side == 0 ? area.x : area.xMax();
            lid->transform().SetLocalPosition({x - containerAt.x, area.y + area.h / 2 - containerAt.y, 0});
            auto* door = lid->AddComponent<SpriteRenderer>();
            door->sprite = ArtBook::Get(PackingArt::LidPicture(d.container.kind, g, side == 1));
            door->sortingOrder = kLidOrder;
            container->_lids.emplace_back(lid);
        }
    }
    level->_itemsContainer = container;

    for (size_t i = 0; i < d.items.size(); ++i) {
        const ItemDefinition& def = d.items[i];
        Node* n = Node::Create("Item/" + std::to_string(i), root);
        const Vec2 at = d.StartPosition(def);
        // Items hang under the root, not the container, so their start position is used without
        // subtracting the centre.
        n->transform().SetLocalPosition({at.x, at.y, 0});
        auto* item = n->AddComponent<Item>();
        item->_width = def.width;
        item->_height = def.height;
        item->_offset = def.offset;
        item->_gridSize = def.size;
        item->_levelLocation = d.location;
        item->_itemOnGrid = def.mask;
        item->_itemBehaviour = def.behaviour;
        auto* r = n->AddComponent<SpriteRenderer>();
        r->sprite = ArtBook::Get(PackingArt::ItemPicture(def));
        item->_spriteRenderer = r;
        item->SetState(Item::States::OnBar);
        // One box a covered cell, so a press between the arms of an L takes nothing.
        const float a = CellSizes::GetSize(def.size);
        for (int32_t row = 0; row < def.height; ++row)
            for (int32_t col = 0; col < def.width; ++col) {
                // The mask is stored row by row: in an item two cells wide, column 1 of row 1 is
                // entry 3. Cells that are not set get no box.
                if (!def.mask[static_cast<size_t>(col + row * def.width)]) continue;
                auto* box = n->AddComponent<BoxCollider2D>(Vec2{a, a});
                // Places the box relative to the item's node. With a cell size of 1 and an x
                // offset of -0.5, columns 0 and 1 are centred at -0.5 and 0.5.
                box->offset = {a * (static_cast<float>(col) + def.offset.x),
                               a * (static_cast<float>(row) + def.offset.y)};
            }
        // Keeps the order of the definition, because the tutorial indices point into this list.
        level->_items.emplace_back(item);
    }

    // Comes last because it takes refs from the finished lists. itemToPut and grid must be valid
    // indices; a negative itemToShift means there is no item to shift, and that ref stays unset.
    if (d.tutorial) {
        const TutorialDefinition& t = *d.tutorial;
        auto* tutorial = root->AddComponent<TutorialController>();
        Node* finger = Node::Create("Finger", root);
        auto* fr = finger->AddComponent<SpriteRenderer>();
        fr->sprite = ArtBook::Get(PackingArt::kFinger);
        fr->sortingOrder = kFingerOrder;
        tutorial->_fingerTutorial = finger->AddComponent<FingerTutorial>();
        tutorial->_itemToPut = level->_items[static_cast<size_t>(t.itemToPut)];
        if (t.itemToShift >= 0) tutorial->_itemToShift = level->_items[static_cast<size_t>(t.itemToShift)];
        tutorial->_itemsGrid = container->_grids[static_cast<size_t>(t.grid)];
        tutorial->_shiftDirection = t.shiftDirection;
        tutorial->_showPutItemsTutorialMessage = t.showPutItemsTutorialMessage;
        tutorial->_showDragItemsTutorialMessage = t.showDragItemsTutorialMessage;
    }
    return level;
}

}  // namespace Packing
