// A packing level as its designer wrote it (assets/packing/levels/<name>.json): the container
// with its grids and lids, the items with their shapes, behaviours and starting cells, and
// the tutorial, if the level teaches. Read and checked once; a level template builds scene
// objects from it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "packing/grids_sizes.h"
#include "packing/item.h"
#include "packing/level_location.h"
#include "platform/engine/math.h"

namespace Packing {

struct GridDefinition {
    GridsSizes size = GridsSizes::Small;
    int32_t columns = 1;
    int32_t rows = 1;
    brindle::Vec2 position{};  // lower-left corner of cell (0, 0), in the level's space
    std::vector<bool> mask;    // column + row * columns, row 0 at the bottom

    float CellSide() const { return CellSizes::GetSize(size); }
    brindle::Rect Area() const {
        const float a = CellSide();
        return {position.x, position.y, a * static_cast<float>(columns), a * static_cast<float>(rows)};
    }
};

struct ItemDefinition {
    std::string kind;  // which picture
    GridsSizes size = GridsSizes::Small;
    int32_t width = 1;
    int32_t height = 1;
    std::vector<bool> mask;  // column + row * width, row 0 at the bottom
    brindle::Vec2 offset{};  // centre of cell (0, 0) from the item's position, in cells
    Item::ItemBehaviours behaviour = Item::ItemBehaviours::Default;
    // Items that start on a grid: the grid and the cell of the item's cell (0, 0).
    int32_t grid = -1;
    brindle::Vec2Int cell{};
};

struct TutorialDefinition {
    int32_t itemToShift = -1;  // none
    int32_t itemToPut = 0;
    int32_t grid = 0;
    brindle::Vec3 shiftDirection{1, 0, 0};
    bool showPutItemsTutorialMessage = false;
    bool showDragItemsTutorialMessage = false;
};

struct ContainerDefinition {
    std::string kind;  // fridge, wardrobe, bookcase, chest, cupboard...
    std::vector<GridDefinition> grids;
    bool lids = false;     // doors that close over every grid
    brindle::Rect body{};  // the container's picture, in the level's space (from the grids)
    brindle::Vec2 face{};  // where the happy face sits
};

struct LevelDefinition {
    std::string file;  // for messages
    std::string name;  // the file's stem
    std::string guid;
    std::string title;
    LevelLocationRef location;
    ContainerDefinition container;
    std::vector<ItemDefinition> items;
    std::optional<TutorialDefinition> tutorial;

    // Where an item that starts on a grid stands, in the level's space.
    brindle::Vec2 StartPosition(const ItemDefinition& item) const;
};

using LevelLocations = std::map<std::string, LevelLocationRef, std::less<>>;

// Where the middle of every container is placed, in the level's space: the level stands at
// y = -1.775, so this is the middle of what the camera shows between the top buttons and the
// items bar.
constexpr float kContainerCentreY = 2.6f;

// Reads one level from its text; `file` names it in messages, its stem the level. On the first
// problem returns nothing, with `error` naming the file and the field. A location must be one
// of `locations`. An empty or missing guid gets a new one.
std::optional<LevelDefinition> ParseLevelDefinition(const std::string& text, const std::string& file,
                                                    const LevelLocations& locations, std::string& error);

// A new GUID in its standard text form (xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx, lower case).
std::string NewGuid();
bool IsGuid(const std::string& text);

}  // namespace Packing
