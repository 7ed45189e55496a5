// The drag system: picking under the pointer, free drags of loose furniture, the axis lock and
// clamp of items that live on the grid, drops on the first grid that takes the item, and what
// it reports.
#include "grid_fixture.h"
#include "packing/drag_system_default.h"

namespace packing_test {
namespace {

using namespace Packing;
using brindle::Vec2;
using brindle::Vec3;

constexpr float kBig = CellSizes::BigGridSize;

// Each test gets a camera and a switched-on drag system but no grids; those come from Use(), and
// without it a press picks nothing. Signals are recorded in the order they arrive, so a test can
// check both how many came and when.
class DragTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        camera = MakeCamera();
        drag = brindle::Node::Create("Drag")->AddComponent<DragSystemDefault>();
        drag->_camera = camera;
        drag->SetIsActive(true);
        drag->OnItemPickedUp().Connect([this](Item& item) { picked.push_back(&item); });
        drag->OnItemDropped().Connect([this](const ItemDroppedEventData& d) { dropped.push_back(d); });
    }
    // A 4 x 1 grid of big cells from (-5.54, 0) and the given items put on it at their cells.
    ItemsGrid* Row(const std::vector<std::pair<Item*, int>>& onCells, int columns = 4) {
        ItemsGrid* g = MakeGrid(columns, 1, {-kBig * 2, 0});
        // TryToPutItemOnGrid is given no cell, so the item must already stand at its cell when it
        // is called. The state is set by hand once the put has succeeded.
        for (auto [item, cell] : onCells) {
            item->transform().SetPosition({On(*g, *item, cell, 0), 0});
            EXPECT_TRUE(g->TryToPutItemOnGrid(*item, nullptr, false));
            item->SetState(Item::States::OnGrid);
        }
        return g;
    }
    // The order of the list matters, because a drop is offered to the grids from first to last.
    void Use(std::vector<ItemsGrid*> grids) {
        std::vector<brindle::Ref<ItemsGrid>> refs;
        for (auto* g : grids) refs.emplace_back(g);
        drag->SetGrids(refs);
    }
    // The offset is in world units and is added before the projection to pixels. The item's
    // position is read at the time of the call, so a second At() on an item that has moved gives a
    // different point.
    Vec2 At(const Item& item, Vec2 by = {}) const {
        return ToScreen(item.transform().position() + Vec3{by, 0});
    }
    float Px(float worldUnits) const { return worldUnits * camera->pixelsPerUnit(); }

    brindle::Camera* camera = nullptr;
    DragSystemDefault* drag = nullptr;
    std::vector<Item*> picked;
    std::vector<ItemDroppedEventData> dropped;
};

TEST_F(DragTest, AnItemOnTheGridPressedAndLetGoSnapsBackOntoItsCellsAndReportsSuccess) {
    Item* slider = MakeItem({"#"}, {}, GridsSizes::Big, Item::ItemBehaviours::OnGrid);
    ItemsGrid* g = Row({{slider, 1}});
    Use({g});
    const Vec3 home = slider->transform().position();
    // A wobble of 0.1 units never fixes an axis.
    Press(At(*slider, {0.3f, 0.2f}));
    EXPECT_EQ(drag->currentItem(), slider);
    EXPECT_EQ(g->ItemAt(1, 0), nullptr) << "taken off its grid";
    // The pointer travels 0.07 units right and 0.07 up from the press, about 0.1 in all. That is
    // too little to choose an axis, and until one is chosen the item does not move at all.
    MoveTo(At(*slider, {0.37f, 0.27f}));
    EXPECT_EQ(drag->itemDragAxis(), DragSystemDefault::DragAxis::Unknown);
    EXPECT_EQ(slider->transform().position(), home);
    Release(At(*slider, {0.37f, 0.27f}));
    EXPECT_TRUE(picked.empty()) << "no pick event for an item that lives on the grid";
    // The cells are taken again as soon as the pointer is let go, while the drop event comes when
    // the snap has ended. Code that listens for the event therefore hears of the item later than
    // the grid does.
    EXPECT_EQ(g->ItemAt(1, 0), slider);
    EXPECT_TRUE(dropped.empty()) << "the report waits for the snap";
    Seconds(0.35f);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_TRUE(dropped[0].Success);
    EXPECT_EQ(dropped[0].Item.get(), slider);
    EXPECT_EQ(slider->transform().position(), home);
    EXPECT_EQ(log.Count(PackingSound::ItemMove), 1);
}

TEST_F(DragTest, PointerTravelFixesTheAxisOnceItPassesAFifteenthOfAUnitEqualTravelLockingVertical) {
    struct Case {
        Vec2 travel;
        DragSystemDefault::DragAxis axis;
    };
    using A = DragSystemDefault::DragAxis;
    // The cases stand close to both limits. A travel of (0.1, 0.1) is too short, while (0.15,
    // 0.15) is enough and the tie goes to vertical. At (-0.31, 0.3) the sideways part is larger by
    // 0.01, which is enough to make it horizontal.
    const Case cases[] = {{{0.1f, 0.1f}, A::Unknown},    {{0.2f, 0.05f}, A::Horizontal},
                          {{0.05f, -0.2f}, A::Vertical}, {{0.15f, 0.15f}, A::Vertical},
                          {{-0.3f, 0.3f}, A::Vertical},  {{-0.31f, 0.3f}, A::Horizontal}};
    Item* slider = MakeItem({"#"}, {}, GridsSizes::Big, Item::ItemBehaviours::OnGrid);
    ItemsGrid* g = Row({{slider, 1}});
    g->_rows = 1;
    Use({g});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.travel.x << ", " << c.travel.y);
        const Vec2 from = At(*slider);
        Press(from);
        MoveTo(from + Vec2{Px(c.travel.x), Px(c.travel.y)});
        EXPECT_EQ(drag->itemDragAxis(), c.axis);
        // Once fixed, the axis holds whatever the pointer does next.
        MoveTo(from + Vec2{Px(c.travel.y * 3), Px(c.travel.x * 3)});
        if (c.axis != A::Unknown) {
            EXPECT_EQ(drag->itemDragAxis(), c.axis);
        }
        Release(from);
        // The snap has to finish before the next case, since an item still moving cannot be
        // picked. The slider is back in cell 1 each time, as the farthest travel is 0.93 units and
        // half a cell is about 1.39.
        Seconds(0.6f);
        EXPECT_EQ(g->ItemAt(1, 0), slider);
    }
}

TEST_F(DragTest, AnItemOnTheGridCannotPassAnotherNorLeaveItsGrid) {
    Item* slider = MakeItem({"#"}, {}, GridsSizes::Big, Item::ItemBehaviours::OnGrid);
    Item* blocker = MakeItem({"#"}, {}, GridsSizes::Big, Item::ItemBehaviours::Static);
    ItemsGrid* g = Row({{slider, 0}, {blocker, 2}});
    Use({g});
    const Vec3 home = slider->transform().position();
    Press(At(*slider));
    // With the blocker in cell 2, cell 1 is as far as the slider can go. The later steps put the
    // pointer on the blocker and then well beyond it, so a clamp that looked just at the cell
    // under the pointer would let the slider jump across.
    for (float x : {0.5f, 1.0f, 2.0f, 4.0f, 8.0f}) MoveTo(ToScreen(home + Vec3{x * kBig, 0.2f, 0}));
    EXPECT_EQ(drag->itemDragAxis(), DragSystemDefault::DragAxis::Horizontal);
    EXPECT_NEAR(slider->transform().position().x, home.x + kBig, 1e-4f) << "stopped by the blocker";
    EXPECT_EQ(slider->transform().position().y, home.y) << "held on its row";
    MoveTo(ToScreen(home + Vec3{-3 * kBig, 0, 0}));
    EXPECT_NEAR(slider->transform().position().x, home.x, 1e-4f) << "and by the grid's left edge";
    // At 0.9 of a cell from home the slider's centre has crossed the border between cells 0 and 1,
    // which lies at 0.5, so the snap carries it on to cell 1 and not back.
    MoveTo(ToScreen(home + Vec3{0.9f * kBig, 0, 0}));
    Release(ToScreen(home + Vec3{0.9f * kBig, 0, 0}));
    Seconds(0.35f);
    EXPECT_EQ(g->ItemAt(1, 0), slider) << "snapped to the cell its centre is in";
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_TRUE(dropped[0].Success);
}

TEST_F(DragTest, PressingAStaticItemPlaysTheMoveSoundAndPicksNothing) {
    Item* fixed = MakeItem({"#"}, {}, GridsSizes::Big, Item::ItemBehaviours::Static);
    ItemsGrid* g = Row({{fixed, 2}});
    Use({g});
    const Vec3 home = fixed->transform().position();
    Press(At(*fixed));
    // The sound answers the press itself, not a successful pick, so it is heard although no item
    // is taken.
    EXPECT_EQ(log.Count(PackingSound::ItemMove), 1);
    EXPECT_EQ(drag->currentItem(), nullptr);
    MoveTo(At(*fixed, {-3, 0}));
    Release(At(*fixed, {-3, 0}));
    Seconds(0.4f);
    EXPECT_EQ(fixed->transform().position(), home);
    EXPECT_EQ(g->ItemAt(2, 0), fixed);
    EXPECT_TRUE(picked.empty());
    // Letting go with nothing in hand reports no drop, not even a failed one.
    EXPECT_TRUE(dropped.empty());
}

TEST_F(DragTest, LooseFurnitureLetGoWhereItDoesNotFitIsReportedFailedAndStaysWhereItWasLetGo) {
    Item* taken = MakeItem({"#"}, {}, GridsSizes::Big, Item::ItemBehaviours::Static);
    ItemsGrid* g = Row({{taken, 1}});
    Use({g});
    Item* sofa = MakeItem({"##"}, {0, -6});
    Press(At(*sofa, {0.5f, 0.3f}));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], sofa);
    // Over cells 0 and 1, where cell 1 is taken; the item follows the pointer with its grab offset.
    const Vec3 over = g->CellToWorldPosition(1, 0) + Vec3{-kBig / 2, 0, 0};
    // The pointer goes in six equal steps from the sofa's start to the target, with the grab
    // offset (0.5, 0.3) added throughout. If the drag centred the sofa on the pointer, it would
    // end 0.5 units too far right.
    for (int i = 1; i <= 6; ++i)
        MoveTo(ToScreen(Vec3{0, -6, 0} + (over - Vec3{0, -6, 0}) * (static_cast<float>(i) / 6) +
                        Vec3{0.5f, 0.3f, 0}));
    EXPECT_NEAR(sofa->transform().position().x, over.x, 1e-3f);
    Release(ToScreen(over + Vec3{0.5f, 0.3f, 0}));
    // A refused drop has no snap to wait for, so its event arrives during the release, without a
    // frame in between.
    ASSERT_EQ(dropped.size(), 1u) << "at once";
    EXPECT_FALSE(dropped[0].Success);
    EXPECT_EQ(dropped[0].Item.get(), sofa);
    Seconds(0.4f);
    EXPECT_NEAR(sofa->transform().position().x, over.x, 1e-3f) << "the owner decides where it goes";
    EXPECT_EQ(g->ItemAt(0, 0), nullptr);
}

TEST_F(DragTest, ADropGoesToTheFirstGridThatTakesItTryingTheNextPastAnotherSizeClass) {
    ItemsGrid* small = MakeGrid(3, 1, {-3, 4}, GridsSizes::Small);
    ItemsGrid* big = Row({});
    // The small grid comes first on purpose: its logged refusal shows that it was asked, and the
    // landing on the big grid shows that a refusal does not end the search.
    Use({small, big});
    Item* chair = MakeItem({"#"}, {0, -6});
    Press(At(*chair));
    MoveTo(ToScreen(big->CellToWorldPosition(3, 0)));
    Release(ToScreen(big->CellToWorldPosition(3, 0)));
    EXPECT_TRUE(Logged("Item grid size doesn't match grid size of this grid."));
    EXPECT_EQ(big->ItemAt(3, 0), chair);
    Seconds(0.35f);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_TRUE(dropped[0].Success);
}

TEST_F(DragTest, PickingAnItemOnTheSecondGridTakesItOffThatGridOnly) {
    Item* first = MakeItem({"#"}, {}, GridsSizes::Big, Item::ItemBehaviours::OnGrid);
    ItemsGrid* upper = MakeGrid(4, 1, {-kBig * 2, 5});
    first->transform().SetPosition(upper->CellToWorldPosition(0, 0));
    ASSERT_TRUE(upper->TryToPutItemOnGrid(*first, nullptr, false));
    Item* second = MakeItem({"#"}, {}, GridsSizes::Big, Item::ItemBehaviours::OnGrid);
    ItemsGrid* lower = Row({{second, 2}});
    Use({upper, lower});
    Press(At(*second));
    EXPECT_EQ(lower->ItemAt(2, 0), nullptr);
    EXPECT_EQ(upper->ItemAt(0, 0), first);
    EXPECT_EQ(drag->itemMovementData().Grid.get(), lower);
    // Both grids begin at the same x, so it is the grid reference that tells them apart. Min.x is
    // the left end of the slide: from cell 2, with nothing in the way, the item may go as far as
    // cell 0.
    EXPECT_NEAR(drag->itemMovementData().Min.x, lower->CellToWorldPosition(0, 0).x, 1e-4f);
    Release(At(*second));
}

TEST_F(DragTest, WithoutGridsOrWhileSwitchedOffNothingIsPicked) {
    Item* chair = MakeItem({"#"}, {0, -6});
    // Use() has not been called yet, so this press finds the chair and plays the sound, then gives
    // up for want of grids.
    Press(At(*chair));
    EXPECT_TRUE(Logged("Grids is null"));
    EXPECT_EQ(drag->currentItem(), nullptr);
    Release(At(*chair));
    brindle::Log::ClearCapture();
    Use({Row({})});
    drag->SetIsActive(false);
    Press(At(*chair));
    EXPECT_EQ(drag->currentItem(), nullptr);
    EXPECT_EQ(log.Count(PackingSound::ItemMove), 1) << "only the first press found the chair";
    Release(At(*chair));
    EXPECT_TRUE(picked.empty());
}

TEST_F(DragTest, AnItemStillSnappingIntoPlaceCannotBeTakenAgainUntilItArrives) {
    ItemsGrid* g = Row({});
    Use({g});
    Item* chair = MakeItem({"#"}, {0, -6});
    Press(At(*chair));
    // The chair is let go 0.6 units right of the cell's centre and 0.4 above it, still inside cell
    // 0, so that there is a distance left to snap across.
    MoveTo(ToScreen(g->CellToWorldPosition(0, 0) + Vec3{0.6f, 0.4f, 0}));
    Release(ToScreen(g->CellToWorldPosition(0, 0) + Vec3{0.6f, 0.4f, 0}));
    ASSERT_TRUE(chair->IsMoving());
    // A quick second press on it while it snaps finds nothing.
    Press(At(*chair));
    EXPECT_EQ(drag->currentItem(), nullptr);
    Release(At(*chair));
    Seconds(0.35f);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_TRUE(dropped[0].Success);
    EXPECT_EQ(g->ItemAt(0, 0), chair);
    Press(At(*chair));
    EXPECT_EQ(drag->currentItem(), chair) << "once there it can be picked again";
    EXPECT_EQ(g->ItemAt(0, 0), nullptr);
    Release(At(*chair));
}

TEST_F(DragTest, AnItemFromTheBarAppearsUnderThePointerAndFollowsIt) {
    Use({Row({})});
    Item* chair = MakeItem({"#"}, {3, 3});
    chair->node().SetActive(false);
    const Vec2 pointer = ToScreen({-1, -7, 0});
    // The pointer is already down on an empty spot when the item is handed over, as in a pull from
    // the bar. The chair was hidden at (3, 3), so finding it at (-1, -7) proves that SetItem moved
    // it.
    Press(pointer);
    drag->SetItem(*chair);
    EXPECT_TRUE(chair->node().activeSelf());
    EXPECT_NEAR(chair->transform().position().x, -1, 1e-3f);
    EXPECT_NEAR(chair->transform().position().y, -7, 1e-3f);
    ASSERT_EQ(picked.size(), 1u);
    MoveTo(ToScreen({2, -5, 0}));
    EXPECT_NEAR(chair->transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(chair->transform().position().y, -5, 1e-3f);
    Release(ToScreen({2, -5, 0}));
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_FALSE(dropped[0].Success);
}

TEST_F(DragTest, AnItemThatShouldLiveOnAGridButIsOnNoneStaysPutWhenDragged) {
    Use({Row({})});
    Item* stray = MakeItem({"#"}, {0, -6}, GridsSizes::Big, Item::ItemBehaviours::OnGrid);
    Press(At(*stray));
    EXPECT_TRUE(Logged("Item wasn't on any grid"));
    // The stray does not move, so At() keeps measuring from (0, -6) and the pointer really goes
    // one to five units to the right, far past the travel that fixes an axis.
    for (int i = 1; i <= 5; ++i) MoveTo(At(*stray, {static_cast<float>(i), 0}));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(stray->transform().position(), (Vec3{0, -6, 0}));
    Release(At(*stray));
}

}  // namespace
}  // namespace packing_test
