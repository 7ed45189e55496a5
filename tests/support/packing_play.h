// For tests of the town: plays the packing level of the upgrade scene to its end, as a player
// who knows the answer (the level's own solution, found on its real grids), so the town's flow
// around the puzzle can be tested without dragging every piece.
#pragma once

#include "packing/gameplay_state.h"
#include "packing/level_solver.h"
#include "platform/engine/engine.h"

namespace packing_test {

// The upgrade scene's state once its level has started; null before.
inline Packing::GameplayState* StartedPackingLevel() {
    auto* state = brindle::FindObjectOfType<Packing::GameplayState>();
    return state && state->started() && state->spawnedLevel() ? state : nullptr;
}

// Puts every piece of the running level in place; the level completes on the next frame and
// hands back after its celebration. False when there is no level or it could not be solved.
inline bool SolveRunningPackingLevel() {
    Packing::GameplayState* state = StartedPackingLevel();
    if (!state) return false;
    Packing::GameLevel& level = *state->spawnedLevel();
    return Packing::LevelSolver::Apply(level, Packing::LevelSolver::Solve(level));
}

// Seconds from the last piece in place to the town's callback: the celebration, with room for
// the fades on either side.
constexpr float kPackingHandBack = 6.0f;

}  // namespace packing_test
