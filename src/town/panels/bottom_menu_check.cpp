#include "town/panels/bottom_menu_check.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/ui/canvas.h"
#include "town/panels/level_panel.h"
#include "town/top_panel.h"

bool BottomMenuCheck::IsTabletShape(int width, int height) {
    return height > 0 && static_cast<float>(width) / static_cast<float>(height) > kTabletRatio;
}

void BottomMenuCheck::Start() {
    Apply(brindle::Screen::width(), brindle::Screen::height());
}

void BottomMenuCheck::Apply(int width, int height) {
    if (!scaler) scaler = GetComponent<brindle::Canvas>();
    brindle::Canvas* canvas = scaler.get();
    const bool tablet = IsTabletShape(width, height);
    if (canvas) canvas->matchWidthOrHeight = tablet ? tabletValue : phoneValue;
    if (!tablet) return;
    if (TopPanel* top = topPanel.get())
        if (LevelPanel* level = top->levelPanel.get()) level->transform().SetLocalPosition({0, 110, 0});
}
