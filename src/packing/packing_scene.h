// Builds the packing puzzle's scene content from code: its camera and room, the level spawner,
// the drag system, the celebration, and the puzzle's screen with its items bar and skip button,
// all wired to one GameplayState. The town's scene 3 is this scene; the shell can build the
// same pieces for its own states.
#pragma once

namespace brindle {
class Camera;
}

namespace Packing {

class GameplayState;

struct PackingScene {
    // The world camera: level and finger coordinates are fixed world points, so the camera
    // shows at least this half-height, and widens it on screens narrower than a 9:16 phone so
    // that 13.5 units always fit across.
    static constexpr float kHalfHeight = 12;
    static constexpr float kMinHalfWidth = 6.75f;
    // Over the town's bars (10), which stay on screen during its minigames, and under its
    // popups (20), which a failed advert may open.
    static constexpr int kCanvasOrder = 15;

    // Creates the scene's root objects in the scene being built; returns its GameplayState.
    static GameplayState* Build();
};

}  // namespace Packing
