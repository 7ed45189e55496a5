// The build-puzzle scene (scene 2): its camera, each biome kind's scenery (hidden until the
// puzzle shows its own), the tray, the builders and their things, the hint's finger, the
// celebration, the progress bar and the skip button, around one PuzzleControler that knows a
// layout for every building of the houses collection.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace brindle {
class Camera;
class Node;
}  // namespace brindle

class HousesCollection;

namespace minigames {

// Builds the scene's nodes in the scene being loaded.
void BuildPuzzleScene(const HousesCollection& houses);

// Keeps the puzzle in view whatever the screen's shape: the camera widens its view on screens
// narrower than a phone, and the scenery grows to cover whatever the camera shows.
class PuzzleView : public brindle::Component {
public:
    static constexpr float kMinHalfHeight = 5.0f;
    static constexpr float kMinWidth = 5.6f;

    brindle::Ref<brindle::Camera> camera;
    std::vector<brindle::Ref<brindle::Node>> grounds;  // each at the scale that covers 6 x 10.7
    brindle::Vec2 groundSize{6.0f, 10.7f};

    void LateUpdate() override;
};

}  // namespace minigames
