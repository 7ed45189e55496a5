// The packing puzzle as the test driver's dump-ui shows it, in the driver's screen pixels
// (origin top-left, as tap and drag take them): the level, each grid's cell size, origin,
// unusable and occupied cells, each item's cells, state and rectangle (its bar slot while it
// waits there), so a script or a bot can solve a level by dragging.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Packing {

struct PackingDump {
    // Null when no packing level is in the scene.
    static nlohmann::json Collect();
};

}  // namespace Packing
