// The packing scene as the town loads it, playing a level given inline, with shortcuts to its
// pieces and to the items bar's slots on screen.
#pragma once

#include "packing/drag_system_default.h"
#include "packing/gameplay_state.h"
#include "packing/gameplay_view_controller.h"
#include "packing/items_bar.h"
#include "packing/items_bar_item.h"
#include "packing/level_spawner.h"
#include "packing/packing_scene.h"
#include "packing_fixture.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace packing_test {

class GameplayTest : public PackingTest {
protected:
    void SetUp() override {
        PackingTest::SetUp();
        engine.scenes().Register(3, "Packing",
                                 [this](brindle::Scene&) { state = Packing::PackingScene::Build(); });
        engine.scenes().LoadScene(3);
        Frame();
        ASSERT_NE(state, nullptr);
    }
    // Starts `level`; the callback counts the hand-backs.
    void Start(const Packing::GameLevelRef& level) {
        state->StartGameplay([this] { ++handedBack; }, level);
        Frames(2);
        Seconds(Packing::LevelSpawner::kSlideInDuration);
    }
    Packing::GameLevel* Level() const { return state->spawnedLevel(); }
    Packing::Item* ItemAt(size_t i) const { return Level()->Items()[i]; }
    Packing::ItemsGrid* Grid(size_t i = 0) const { return Level()->Grids()[i]; }
    Packing::GameplayViewController* View() const { return state->_gameplayViewController.get(); }
    Packing::ItemsBar* Bar() const { return View()->ItemsBar(); }
    Packing::DragSystemDefault* Drag() const { return state->_dragService.get(); }
    // The centre of the item's slot in the bar, in screen pixels.
    brindle::Vec2 Slot(const Packing::Item& item) const {
        Packing::ItemsBarItem* entry = Bar()->GetItemBarForItem(item);
        EXPECT_NE(entry, nullptr);
        if (!entry) return {};
        auto c = entry->GetComponent<brindle::RectTransform>()->GetScreenCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    // Pulls the piece out of the bar and lets go of it with its position at `world`.
    void PullTo(const Packing::Item& item, brindle::Vec3 world, int steps = 10) {
        const brindle::Vec2 from = Slot(item);
        Press(from);
        MoveTo(from + brindle::Vec2{0, 30});
        const brindle::Vec2 to = ToScreen(world);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + brindle::Vec2{0, 30} +
                   (to - from - brindle::Vec2{0, 30}) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }
    // Where the item's node stands with its cell (0, 0) on cell (x, y) of the grid.
    static brindle::Vec3 OnCell(const Packing::ItemsGrid& g, const Packing::Item& item, int x, int y) {
        const float a = g.CellSide();
        return g.CellToWorldPosition(x, y) -
               brindle::Vec3{a * item.GridOffset().x, a * item.GridOffset().y, 0};
    }

    Packing::GameplayState* state = nullptr;
    int handedBack = 0;
};

// A 3 x 2 chest of big cells with a tall, a wide and a small piece of loose furniture, and a
// sliding box on the top row.
inline const char* kThreePieces = R"({
    "title": "Three pieces", "location": "kitchen",
    "container": {"kind": "chest", "grids": [{"size": "Big", "columns": 3, "rows": 2, "position": [0, 0]}]},
    "items": [
        {"kind": "lamp", "size": "Big", "shape": ["#", "#"]},
        {"kind": "box", "size": "Big", "shape": ["##"]},
        {"kind": "ball", "size": "Big", "shape": ["#"]},
        {"kind": "clock", "size": "Big", "shape": ["#"], "behaviour": "OnGrid", "grid": 0, "cell": [2, 1]}
    ]
})";

}  // namespace packing_test
