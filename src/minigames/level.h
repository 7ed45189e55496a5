// Root of one lawn maze in play, made from its layout's template: the grass tiles with their
// triggers, the obstacles on the mower's obstacle layer, and the short lawn under everything.
#pragma once

#include <cstdint>
#include <memory>

#include "minigames/mowing_layout.h"
#include "platform/engine/component.h"
#include "platform/engine/prefab.h"

class Level : public brindle::Component {
public:
    // Physics layer of everything that stops the mower.
    static constexpr int kObstacleLayer = 6;
    // Draw order of the lawn's parts, back to front; obstacles add their row so that lower
    // ones stand in front.
    static constexpr int kGroundOrder = 0, kGrassOrder = 2, kObstacleOrder = 10;

    int32_t GrassNum = 0;  // the grass tiles: the goal
    // Where the mower stands when the lawn is laid, and the lawn's rectangle (fences included),
    // both in the level's own space. The level sits at the origin of the world, so that its cell
    // centres fall on the grid the mower snaps to.
    brindle::Vec2 mowerStart;
    brindle::Rect bounds;

    // The object template of `layout`: Instantiate(parent) lays the lawn out under `parent`.
    static brindle::PrefabRef Template(const MowingLayout& layout);
    // The fence picture of a cell: which of its four neighbours are fences too (1 up, 2 right,
    // 4 down, 8 left), so runs of fence join up.
    static int FenceMask(const MowingLayout& layout, LawnPos p);
};
