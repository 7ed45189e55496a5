// Keeps the demo's screens to a portrait play area (the whole screen up to a 3:4 shape, a 3:4 area
// in the middle of a wider one) and the sky behind them covering the whole screen without
// stretching, again whenever the window changes size.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace brindle {
class Canvas;
class RectTransform;
}  // namespace brindle

namespace Code::Demo {

class DemoScreenFit : public brindle::Component {
public:
    static constexpr float kWidestPlayArea = 0.75f;  // width / height
    static constexpr float kHorizon = 0.3f;          // of the sky's height, from its bottom

    std::vector<brindle::Ref<brindle::Canvas>> playAreaCanvases;
    brindle::Ref<brindle::RectTransform> sky;
    float skyAspect = 0.5625f;  // width / height of the sky's picture

    void Start() override { Fit(); }
    void LateUpdate() override;
    void Fit();

private:
    int width_ = 0, height_ = 0;
};

}  // namespace Code::Demo
