/*
 * Start and a per-frame size comparison both lead into Apply, which remembers the size, sets the
 * canvas's viewport to the play area as fractions of the screen, and chooses width or height
 * matching from the play area's shape rather than the window's.
 */
#include "town/panels/bottom_menu_check.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/ui/canvas.h"

bool BottomMenuCheck::IsTabletShape(int width, int height) {
    return height > 0 && static_cast<float>(width) / static_cast<float>(height) > kTabletRatio;
}

brindle::Rect BottomMenuCheck::PlayArea(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // A 1920x1080 screen exceeds 1080 * 0.75 = 810, so it gets an 810 wide area starting at x =
    // 555; an 800x1200 one stays whole, as 800 is below 900.
    if (width <= 0 || height <= 0 || w <= h * kMaxPlayAspect) return {0, 0, w, h};
    // Whole pixels, so the bars' edges stay sharp.
    const float inner = std::round(h * kMaxPlayAspect);
    return {std::floor((w - inner) / 2), 0, inner, h};
}

void BottomMenuCheck::Start() {
    Apply(brindle::Screen::width(), brindle::Screen::height());
}

void BottomMenuCheck::Update() {
    if (brindle::Screen::width() != appliedWidth_ || brindle::Screen::height() != appliedHeight_)
        Apply(brindle::Screen::width(), brindle::Screen::height());
}

void BottomMenuCheck::Apply(int width, int height) {
    // Recorded before the canvas lookup, so a node without a canvas is not tried again until the
    // size changes.
    appliedWidth_ = width;
    appliedHeight_ = height;
    if (!scaler) scaler = GetComponent<brindle::Canvas>();
    brindle::Canvas* canvas = scaler.get();
    if (!canvas) return;
    const brindle::Rect area = PlayArea(width, height);
    // Skipped for an empty size, which would divide by zero; the previous viewport then stays.
    if (width > 0 && height > 0)
        canvas->viewport = {area.x / static_cast<float>(width), area.y / static_cast<float>(height),
                            area.w / static_cast<float>(width), area.h / static_cast<float>(height)};
    const bool tablet = IsTabletShape(static_cast<int>(area.w), static_cast<int>(area.h));
    canvas->matchWidthOrHeight = tablet ? tabletValue : phoneValue;
}
