#include "shell/demo/demo_screen_fit.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Code::Demo {

using namespace brindle;

void DemoScreenFit::LateUpdate() {
    if (Screen::width() != width_ || Screen::height() != height_) Fit();
}

void DemoScreenFit::Fit() {
    width_ = Screen::width();
    height_ = Screen::height();
    if (width_ <= 0 || height_ <= 0) return;
    const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
    const float share = aspect > kWidestPlayArea ? kWidestPlayArea / aspect : 1.0f;
    for (auto& c : playAreaCanvases)
        if (Canvas* canvas = c.get()) canvas->viewport = {(1 - share) / 2, 0, share, 1};
    RectTransform* rect = sky.get();
    Canvas* skyCanvas = rect ? rect->canvas() : nullptr;
    if (!skyCanvas) return;
    // Cover: as wide as the canvas or as tall, whichever leaves no edge bare, with the hills'
    // horizon (three tenths up the picture) at four tenths of the screen where the picture is
    // taller than the screen.
    const Vec2 size = skyCanvas->size();
    const float w = std::max(size.x, size.y * skyAspect), h = w / skyAspect;
    const float bottom = std::clamp(0.4f * size.y - kHorizon * h, size.y - h, 0.0f);
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->pivot = {0.5f, 0};
    rect->anchoredPosition = {0, bottom};
    rect->sizeDelta = {w, h};
}

}  // namespace Code::Demo
