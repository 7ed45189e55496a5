// The grid's placement rules and the item's and container's own behaviours.
#include <stdexcept>

#include "grid_fixture.h"
#include "packing/happy_face.h"
#include "packing/items_container.h"
#include "platform/anim/skeleton_animation.h"

namespace packing_test {
namespace {

using namespace Packing;
using brindle::Vec2;
using brindle::Vec2Int;
using brindle::Vec3;

// The side of a Big cell, the size MakeGrid and MakeItem use unless told otherwise. Expected
// positions count from the grid's corner in these sides: boundaries fall on whole sides, cell
// centres on halves.
constexpr float kBig = CellSizes::BigGridSize;

TEST(CellSizesTest, EverySizeClassHasItsCellAndOthersAreRefusedByName) {
    EXPECT_FLOAT_EQ(CellSizes::GetSize(GridsSizes::Small), 1.69f);
    EXPECT_FLOAT_EQ(CellSizes::GetSize(GridsSizes::Medium), 2.08f);
    EXPECT_FLOAT_EQ(CellSizes::GetSize(GridsSizes::Big), 2.77f);
    EXPECT_FLOAT_EQ(CellSizes::GetSize(GridsSizes::Fridge1), 3.1f);
    EXPECT_FLOAT_EQ(CellSizes::GetSize(GridsSizes::Fridge2), 2.35f);
    EXPECT_FLOAT_EQ(CellSizes::GetSize(GridsSizes::Fridge3), 1.9f);
    try {
        CellSizes::GetSize(static_cast<GridsSizes>(6));
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("gridSizes"), std::string::npos) << e.what();
    }
}

// Cells are half open: left and bottom edges are in, right and top edges are out. A point on a
// shared edge therefore has exactly one cell, and the grid's own right and top edges have none.
TEST_F(GridTest, APointOnALeftOrBottomEdgeBelongsToTheCellAndOnARightOrTopEdgeToTheNext) {
    ItemsGrid* g = MakeGrid(3, 2, {1.5f, -2});
    struct Case {
        Vec2 point;
        bool inGrid;
        Vec2Int cell;
    };
    const float x0 = 1.5f, y0 = -2;
    const Case cases[] = {
        {{x0, y0}, true, {0, 0}},                // the grid's corner: left and bottom edges
        {{x0 + kBig, y0 + 0.1f}, true, {1, 0}},  // cell 0's right edge is cell 1's left
        {{x0 + 0.1f, y0 + kBig}, true, {0, 1}},  // cell 0's top edge is row 1's bottom
        {{x0 + kBig * 2, y0 + kBig}, true, {2, 1}},
        {{x0 + kBig * 3, y0 + 0.1f}, false, {0, 0}},  // the grid's right edge belongs to no cell
        {{x0 + 0.1f, y0 + kBig * 2}, false, {0, 0}},  // nor its top edge
        {{x0 - 0.001f, y0 + 0.1f}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        // Starts at a cell the grid does not have. The refused points expect {0, 0}, so a failed
        // lookup has to reset its output and not leave it alone.
        Vec2Int cell{9, 9};
        EXPECT_EQ(g->TryGetCellAtWorldPosition({c.point, 0}, cell), c.inGrid);
        EXPECT_EQ(cell, c.cell);
    }
    EXPECT_TRUE(g->IsPointInsideCell({x0 + kBig, y0, 0}, 1, 0));
    EXPECT_FALSE(g->IsPointInsideCell({x0 + kBig, y0, 0}, 0, 0));
    EXPECT_FALSE(g->IsPointInsideCell({x0 + 0.1f, y0 + kBig, 0}, 0, 0));
    const Vec3 centre = g->CellToWorldPosition(2, 1);
    // Half a side past the cell's left and bottom edges: x is 1.5 + 2.77 * 2.5 = 8.425, y is -2 +
    // 2.77 * 1.5 = 2.155.
    EXPECT_FLOAT_EQ(centre.x, x0 + kBig * 2.5f);
    EXPECT_FLOAT_EQ(centre.y, y0 + kBig * 1.5f);
}

TEST_F(GridTest, EmptyCellTestsSkipUnusableCellsAndReportOccupiedOnes) {
    ItemsGrid* g = MakeGrid(3, 1, {0, 0}, GridsSizes::Big, {"#.#"});
    Item* item = MakeItem({"#"});
    item->transform().SetPosition(g->CellToWorldPosition(0, 0));
    ASSERT_TRUE(g->TryToPutItemOnGrid(*item, nullptr, false));
    EXPECT_FALSE(g->IsPointInsideEmptyCell(g->CellToWorldPosition(0, 0))) << "occupied";
    EXPECT_FALSE(g->IsPointInsideEmptyCell(g->CellToWorldPosition(1, 0))) << "unusable";
    EXPECT_TRUE(g->IsPointInsideEmptyCell(g->CellToWorldPosition(2, 0)));
    EXPECT_FALSE(g->IsPointInsideEmptyCell({-1, 1, 0})) << "outside";
    // Unusable cells have no centre and are left out of the list of centres.
    EXPECT_EQ(g->GetAllCellsCenters().size(), 2u);
    // Filled with fives, so the zero vector after the refusal must have been written by the call
    // and is no leftover.
    Vec3 centre{5, 5, 5};
    EXPECT_FALSE(g->TryToGetCellCenter(1, 0, centre));
    EXPECT_EQ(centre, Vec3{});
    EXPECT_TRUE(g->TryToGetCellCenter(2, 0, centre));
    EXPECT_EQ(centre, g->CellToWorldPosition(2, 0));
}

// Fit and put look at the cells an item's mask covers, not at its bounding box. The L's box takes
// the whole 2 by 2 grid, the block's cell included, and it still fits.
TEST_F(GridTest, AMissingCornerOfAnItemNeedsNoEmptyCellUnderIt) {
    ItemsGrid* g = MakeGrid(2, 2);
    Item* block = MakeItem({"#"});
    block->transform().SetPosition(g->CellToWorldPosition(1, 1));
    ASSERT_TRUE(g->TryToPutItemOnGrid(*block, nullptr, false));
    // An L whose top-right corner is missing, over the grid, with the block in that corner.
    Item* ell = MakeItem({"#.", "##"});
    // The L's offset is (-0.5, -0.5), so its node stands at (2.77, 2.77), the corner that the four
    // cells share, and not on a cell centre.
    const Vec2 at = On(*g, *ell, 0, 0);
    EXPECT_TRUE(g->WillItemFitOnCellPosition(*ell, 0, 0));
    EXPECT_TRUE(g->WillItemFitOnPosition({at, 0}, *ell));
    ell->transform().SetPosition({at, 0});
    EXPECT_TRUE(g->TryToPutItemOnGrid(*ell, nullptr, false));
    // Occupancy gives the top row first and numbers items from 1 by their place in the list, with
    // 0 for none of them. So {2, 1} is the top row: the L on the left, the block in its missing
    // corner.
    EXPECT_EQ(Occupancy(*g, {block, ell}), (std::vector<std::vector<int>>{{2, 1}, {2, 2}}));
    // The item's centres are its covered cells only, the bottom row first.
    const auto centres = ell->GetCellsCenters();
    ASSERT_EQ(centres.size(), 3u);
    EXPECT_EQ(centres[0], g->CellToWorldPosition(0, 0));
    EXPECT_EQ(centres[1], g->CellToWorldPosition(1, 0));
    EXPECT_EQ(centres[2], g->CellToWorldPosition(0, 1));
}

// The last column allowed is the one where cellX + width equals the column count: 1 + 2 = 3
// passes, 2 + 2 = 4 does not. Rows follow the same rule with the height.
TEST_F(GridTest, TheCellTestTakesAnItemTouchingTheRightEdgeAndNoFurther) {
    ItemsGrid* g = MakeGrid(3, 2);
    Item* wide = MakeItem({"##"});
    EXPECT_TRUE(g->WillItemFitOnCellPosition(*wide, 1, 0)) << "cellX + width = columns";
    EXPECT_FALSE(g->WillItemFitOnCellPosition(*wide, 2, 0)) << "one more";
    EXPECT_FALSE(g->WillItemFitOnCellPosition(*wide, -1, 0));
    EXPECT_FALSE(g->WillItemFitOnCellPosition(*wide, 0, -1));
    EXPECT_TRUE(g->WillItemFitOnCellPosition(*wide, 0, 1)) << "cellY + height = rows";
    EXPECT_FALSE(g->WillItemFitOnCellPosition(*wide, 0, 2));
}

// The cell tests look at bounds and occupants but not at the grid's mask, while the position test
// and the put respect it. On a masked grid, a yes from WillItemFitOnAnyPosition or
// TryToFitItemOnAnyPosition is therefore no promise that the put will succeed.
TEST_F(GridTest, OnAGridWithUnusableCellsTheCellTestSaysYesWhereThePutSaysNo) {
    ItemsGrid* g = MakeGrid(2, 1, {0, 0}, GridsSizes::Big, {".#"});
    Item* wide = MakeItem({"##"});
    Vec2Int cell{9, 9};
    EXPECT_TRUE(g->WillItemFitOnAnyPosition(*wide));
    ASSERT_TRUE(g->TryToFitItemOnAnyPosition(*wide, cell));
    EXPECT_EQ(cell, (Vec2Int{0, 0}));
    wide->transform().SetPosition({On(*g, *wide, 0, 0), 0});
    EXPECT_FALSE(g->WillItemFitOnPosition(wide->transform().position(), *wide));
    EXPECT_FALSE(g->TryToPutItemOnGrid(*wide, nullptr, false));
    EXPECT_EQ(g->ItemAt(1, 0), nullptr) << "nothing is registered";
}

TEST_F(GridTest, AnyPositionScansTheLowestRowThenTheLowestColumn) {
    ItemsGrid* g = MakeGrid(3, 2);
    Item* a = MakeItem({"#"}, {});
    a->transform().SetPosition(g->CellToWorldPosition(0, 0));
    ASSERT_TRUE(g->TryToPutItemOnGrid(*a, nullptr, false));
    Item* tall = MakeItem({"#", "#"});
    Vec2Int cell;
    ASSERT_TRUE(g->TryToFitItemOnAnyPosition(*tall, cell));
    EXPECT_EQ(cell, (Vec2Int{1, 0}));
    // Needs all six cells while one is taken. The failed search sets the cell back from (1, 0) to
    // (0, 0), which is also a real cell, so callers must go by the returned bool.
    Item* huge = MakeItem({"###", "###"});
    EXPECT_FALSE(g->TryToFitItemOnAnyPosition(*huge, cell));
    EXPECT_EQ(cell, (Vec2Int{0, 0}));
    EXPECT_FALSE(g->WillItemFitOnAnyPosition(*huge));
}

// The checks come before the first write, so a refused put leaves the grid as it was and the
// caller has nothing to undo.
TEST_F(GridTest, APutChecksTheSizeClassThenEveryCellBeforeWritingAny) {
    ItemsGrid* g = MakeGrid(3, 1);
    Item* small = MakeItem({"#"}, {}, GridsSizes::Small);
    // Stands on the centre of a free cell, so its size class is the one thing that can get it
    // refused.
    small->transform().SetPosition(g->CellToWorldPosition(0, 0));
    EXPECT_FALSE(g->TryToPutItemOnGrid(*small, nullptr, false));
    EXPECT_TRUE(Logged("Item grid size doesn't match grid size of this grid."));
    EXPECT_EQ(g->ItemAt(0, 0), nullptr);

    Item* one = MakeItem({"#"});
    one->transform().SetPosition(g->CellToWorldPosition(2, 0));
    ASSERT_TRUE(g->TryToPutItemOnGrid(*one, nullptr, false));
    // Two of the three cells are free, the third is taken: nothing is written.
    Item* three = MakeItem({"###"});
    three->transform().SetPosition({On(*g, *three, 0, 0), 0});
    EXPECT_FALSE(g->TryToPutItemOnGrid(*three, nullptr, false));
    EXPECT_EQ(Occupancy(*g, {one, three}), (std::vector<std::vector<int>>{{0, 0, 1}}));
}

TEST_F(GridTest, ADropSnapsToTheCellsItsCentresLieIn) {
    ItemsGrid* g = MakeGrid(3, 1);
    struct Case {
        float pastBoundary;  // in cells, from the centre of cell 0 toward cell 1
        int cell;
    };
    // Half a side is 1.385. At 0.49 the item's centre is still left of the boundary and goes back
    // to cell 0; at 0.5 it lies on the boundary, which belongs to cell 1.
    for (const Case& c : {Case{0.0f, 0}, Case{0.49f, 0}, Case{0.5f, 1}, Case{0.51f, 1}, Case{-0.49f, 0}}) {
        SCOPED_TRACE(c.pastBoundary);
        Item* item = MakeItem({"#"});
        // The rise of 0.3 of a side keeps the point in its row (0.5 + 0.3 = 0.8 of the height) and
        // makes the snap correct y as well as x.
        const Vec3 dropped = g->CellToWorldPosition(0, 0) + Vec3{kBig * c.pastBoundary, kBig * 0.3f, 0};
        item->transform().SetPosition(dropped);
        ASSERT_TRUE(g->TryToPutItemOnGrid(*item, nullptr, false));
        EXPECT_EQ(item->transform().position(), g->CellToWorldPosition(c.cell, 0))
            << "every centre on a cell centre";
        EXPECT_EQ(g->ItemAt(c.cell, 0), item);
        // The grid is shared by the cases and several land in cell 0. Without this removal the
        // second put would find that cell taken.
        EXPECT_TRUE(g->RemoveItemFromGrid(*item));
        brindle::Node::Destroy(&item->node());
    }
}

// Both forms register the item before they return; they differ in when the position settles and
// the callback runs. Code that needs the item at rest must wait for the callback, not for the
// return.
TEST_F(GridTest, APutWithoutAnimationCallsBackBeforeItReturnsOneWithAnimationAfterItsSnap) {
    ItemsGrid* g = MakeGrid(2, 1);
    Item* item = MakeItem({"#"});
    item->transform().SetPosition(g->CellToWorldPosition(0, 0) + Vec3{0.4f, 0, 0});
    bool called = false;
    ASSERT_TRUE(g->TryToPutItemOnGrid(
        *item, [&] { called = true; }, false));
    EXPECT_TRUE(called) << "before the put returned";

    Item* moving = MakeItem({"#"});
    moving->transform().SetPosition(g->CellToWorldPosition(1, 0) + Vec3{-0.6f, 0.2f, 0});
    int calls = 0;
    ASSERT_TRUE(g->TryToPutItemOnGrid(
        *moving, [&] { ++calls; }, true));
    EXPECT_EQ(g->ItemAt(1, 0), moving) << "the grid changes at once";
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(moving->IsMoving());
    // The two waits bracket the snap: it is still running after 0.25 s and finished by 0.35 s.
    Seconds(0.25f);
    EXPECT_EQ(calls, 0);
    Seconds(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(moving->transform().position(), g->CellToWorldPosition(1, 0));
    EXPECT_FALSE(moving->IsMoving());
}

TEST_F(GridTest, RemovingAnItemClearsItsCellsOnlyAndAnItemOnNoCellChangesNothing) {
    ItemsGrid* g = MakeGrid(3, 1);
    Item* a = MakeItem({"##"});
    a->transform().SetPosition({On(*g, *a, 0, 0), 0});
    ASSERT_TRUE(g->TryToPutItemOnGrid(*a, nullptr, false));
    Item* b = MakeItem({"#"});
    b->transform().SetPosition(g->CellToWorldPosition(2, 0));
    ASSERT_TRUE(g->TryToPutItemOnGrid(*b, nullptr, false));
    // Left at the origin, which is the grid's corner and so a point of cell 0. The removal still
    // refuses it, because it goes by the item registered in the cells and not by where the node
    // stands.
    Item* stranger = MakeItem({"#"});
    EXPECT_FALSE(g->RemoveItemFromGrid(*stranger));
    EXPECT_EQ(Occupancy(*g, {a, b}), (std::vector<std::vector<int>>{{1, 1, 2}}));
    EXPECT_TRUE(g->RemoveItemFromGrid(*a));
    EXPECT_EQ(Occupancy(*g, {a, b}), (std::vector<std::vector<int>>{{0, 0, 2}}));
    EXPECT_FALSE(g->RemoveItemFromGrid(*a));
}

// Min and Max are the farthest places the node can reach, in world units. From cell (1, 1),
// centred at (4.155, 4.155), that is 1.385 to 9.695 in x and 1.385 to 6.925 in y.
TEST_F(GridTest, TheFreeRunOfAnItemStopsAtTheFirstBlockedOrMissingCell) {
    // . . X . .      the item (I) slides left one cell and right two,
    // . I . . .      down to the bottom row and up past nothing
    // . . . . .
    ItemsGrid* g = MakeGrid(5, 3);
    Item* wall = MakeItem({"#"});
    // Above and to the right of the item, in neither its row nor its column, so it must not
    // shorten either run.
    wall->transform().SetPosition(g->CellToWorldPosition(2, 2));
    ASSERT_TRUE(g->TryToPutItemOnGrid(*wall, nullptr, false));
    Item* post = MakeItem({"#"});
    post->transform().SetPosition(g->CellToWorldPosition(4, 1));
    ASSERT_TRUE(g->TryToPutItemOnGrid(*post, nullptr, false));
    Item* item = MakeItem({"#"});
    const Vec3 p = g->CellToWorldPosition(1, 1);
    item->transform().SetPosition(p);
    ItemMovementData d = g->CalculateItemMovementData(*item);
    EXPECT_TRUE(d.CanMove);
    EXPECT_EQ(d.Grid.get(), g);
    EXPECT_EQ(d.InitialItemPosition, p.xy());
    EXPECT_NEAR(d.Min.x, p.x - kBig, 1e-4f);
    EXPECT_NEAR(d.Max.x, p.x + 2 * kBig, 1e-4f);
    EXPECT_NEAR(d.Min.y, p.y - kBig, 1e-4f);
    EXPECT_NEAR(d.Max.y, p.y + kBig, 1e-4f);
}

// The neighbours close the row, and the grid's single row closes the column. The bounds then
// shrink to the item's own position, a range of zero length, so clamping to it keeps the item in
// place.
TEST_F(GridTest, AnItemBoxedInHasNoFreeRun) {
    ItemsGrid* g = MakeGrid(3, 1);
    Item* left = MakeItem({"#"});
    left->transform().SetPosition(g->CellToWorldPosition(0, 0));
    Item* right = MakeItem({"#"});
    right->transform().SetPosition(g->CellToWorldPosition(2, 0));
    ASSERT_TRUE(g->TryToPutItemOnGrid(*left, nullptr, false));
    ASSERT_TRUE(g->TryToPutItemOnGrid(*right, nullptr, false));
    Item* middle = MakeItem({"#"});
    middle->transform().SetPosition(g->CellToWorldPosition(1, 0));
    ItemMovementData d = g->CalculateItemMovementData(*middle);
    EXPECT_EQ(d.Min, d.Max);
    EXPECT_EQ(d.Min, middle->transform().position().xy());
}

TEST_F(GridTest, AnItemsStateSetsItsDrawOrderAndAJumpHopsTenTimesAfterItsOffset) {
    Item* item = MakeItem({"#"}, {0, 1});
    brindle::SpriteRenderer* r = item->SpriteRenderer();
    item->SetState(Item::States::OnGrid);
    EXPECT_EQ(r->sortingOrder, 0);
    item->SetState(Item::States::Dragging);
    EXPECT_EQ(r->sortingOrder, 10);
    // Goes back to OnGrid first, so that the 10 checked next comes from OnBar and is not left over
    // from Dragging.
    item->SetState(Item::States::OnGrid);
    item->SetState(Item::States::OnBar);
    EXPECT_EQ(r->sortingOrder, 10);

    item->Jump(0.25f);
    // Watch the height frame by frame: ten hops of 0.2, the first after the offset.
    float highest = 0, firstUp = -1, t = 0;
    int hops = 0;
    bool up = false;
    for (int i = 0; i < 64 * 7; ++i) {
        Frame();
        t += kDt;
        const float y = item->transform().localPosition().y;
        highest = std::max(highest, y);
        // The item rests at y = 1 and peaks at 1.2, so 1.1 is halfway. A hop is counted on the
        // frame that first rises above it; `up` keeps later frames of the same hop from counting
        // again.
        if (!up && y > 1.1f) {
            ++hops;
            if (firstUp < 0) firstUp = t;
        }
        up = y > 1.1f;
    }
    EXPECT_EQ(hops, 10);
    EXPECT_NEAR(highest, 1.2f, 0.01f);
    EXPECT_GT(firstUp, 0.25f) << "the hops wait for their offset";
    // Halfway up must be reached within 0.15 s of the offset, with two frames allowed for
    // stepping.
    EXPECT_LT(firstUp, 0.25f + 0.15f + 2 * kDt);
    EXPECT_FLOAT_EQ(item->transform().localPosition().y, 1.0f) << "and end where they began";
    EXPECT_EQ(brindle::Tween::CountActive(), 0);
}

// The fields are set directly, so OnValidate is called by hand. A mask whose length is not width
// times height is replaced as a whole, not padded: the false entries come back true.
TEST_F(GridTest, MasksOfTheWrongLengthBecomeAllUsable) {
    Item* item = MakeItem({"##"});
    item->_itemOnGrid = {false};
    item->OnValidate();
    EXPECT_EQ(item->CellsMask(), (std::vector<bool>{true, true}));
    ItemsGrid* g = MakeGrid(2, 2);
    g->_gridMask = {false, false, false};
    g->OnValidate();
    EXPECT_EQ(g->_gridMask, std::vector<bool>(4, true));
}

TEST_F(GridTest, AContainerHidesItsLidsAndSwingsThemShutWhenItCloses) {
    brindle::Node* root;
    ItemsContainer* c;
    std::vector<brindle::Node*> lids;
    {
        brindle::ActivationBatch batch;
        root = brindle::Node::Create("Container");
        c = root->AddComponent<ItemsContainer>();
        for (int i = 0; i < 2; ++i) {
            lids.push_back(brindle::Node::Create("Lid", root));
            c->_lids.emplace_back(lids.back());
        }
        brindle::Node::Create("Grid", root)->AddComponent<ItemsGrid>();
    }
    for (auto* l : lids) EXPECT_FALSE(l->activeSelf());
    // The grid sits on a child node, so the search has to reach below the container's own node.
    c->GrabGrids();
    EXPECT_EQ(c->Grids().size(), 1u);
    c->CloseLids();
    for (auto* l : lids) {
        EXPECT_TRUE(l->activeSelf());
        // The swing is a growth in x from 0 to 1. The other two axes are at full size from the
        // start.
        EXPECT_EQ(l->transform().localScale(), (Vec3{0, 1, 1}));
    }
    Frame();
    Seconds(0.15f);
    EXPECT_GT(lids[0]->transform().localScale().x, 0.2f);
    EXPECT_LT(lids[0]->transform().localScale().x, 1.0f);
    Seconds(0.2f);
    EXPECT_EQ(lids[1]->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(GridTest, TheHappyFacePlaysItsStartOnceThenLoops) {
    brindle::SkeletonAnimation* rig;
    {
        brindle::ActivationBatch batch;
        brindle::Node* n = brindle::Node::Create("Face");
        rig = n->AddComponent<brindle::SkeletonAnimation>("happy_face", "", "", false);
        n->AddComponent<HappyFace>()->_skeleton = rig;
    }
    Frame();
    ASSERT_TRUE(rig->hasRig());
    EXPECT_EQ(rig->state().current().animationName(), "start");
    RunUntil([&] { return rig->state().current().animationName() == "loop"; }, 400);
    // Repeats the awaited condition, since the result of RunUntil is not used and a wait that ran
    // out would go unnoticed.
    EXPECT_EQ(rig->state().current().animationName(), "loop");
    Seconds(6);
    EXPECT_EQ(rig->state().current().animationName(), "loop") << "it keeps looping";
}

}  // namespace
}  // namespace packing_test
