// Proves a packing level solvable by searching for a solution with the level's own grids and
// items: the same placement, fit and slide rules the player meets (ItemsGrid's own queries
// and changes), not a model of them. Items that live on the grid slide first, as far as their
// free run allows, one whole cell or more at a time; then every piece of furniture is packed.
// Sliding first loses nothing: furniture only ever takes room a slide could need.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace Packing {

class GameLevel;

struct SolutionStep {
    enum class Kind { Shift, Put };
    Kind kind = Kind::Put;
    int32_t item = 0;          // index among the level's items
    int32_t grid = 0;          // index among the level's grids
    brindle::Vec3 position{};  // where the item ends, in the world
};

struct LevelSolution {
    bool solved = false;
    std::vector<SolutionStep> steps;  // shifts first, then puts
    int64_t searched = 0;             // arrangements tried
};

class LevelSolver {
public:
    // Searches the spawned level as it stands now. The level is left exactly as it was found.
    // Gives up (unsolved) after `maxArrangements` tried arrangements.
    static LevelSolution Solve(GameLevel& level, int64_t maxArrangements = 5'000'000);
    // Plays a solution as the grids would take the player's moves, without animation: items
    // slide and furniture lands on its cells, each piece set OnGrid. False when a step does not
    // go through (the level changed since it was solved).
    static bool Apply(GameLevel& level, const LevelSolution& solution);
};

}  // namespace Packing
