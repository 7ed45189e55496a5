// The finger of the tutorial levels: when it starts, where it points, how it follows the
// player, and when it goes.
#include "packing/tutorial_controller.h"
#include "gameplay_fixture.h"

namespace packing_test {
namespace {

using namespace Packing;
using brindle::Vec2;
using brindle::Vec3;
using State = TutorialController::State;

// A 3 x 2 shelf: a television (2 x 2) to put, a lamp (1 x 2) standing in the middle column that
// can slide, and a ball.
std::string Shelf(const std::string& lampColumn, const std::string& flags) {
    return R"({"title": "Shelf", "location": "kitchen",
        "container": {"kind": "bookcase", "grids": [{"size": "Big", "columns": 3, "rows": 2, "position": [0, 0]}]},
        "items": [
            {"kind": "tv", "size": "Big", "shape": ["##", "##"]},
            {"kind": "lamp", "size": "Big", "shape": ["#", "#"], "behaviour": "OnGrid", "grid": 0, "cell": [)" +
           lampColumn + R"(, 0]},
            {"kind": "ball", "size": "Big", "shape": ["#"]}],
        "tutorial": {"itemToPut": 0, "itemToShift": 1, "grid": 0, "shiftDirection": [1, 0], )" +
           flags + "}}";
}

class TutorialTest : public GameplayTest {
protected:
    TutorialController* Tutorial() const { return Level()->Tutorial(); }
    brindle::Node* Finger() const { return &Tutorial()->_fingerTutorial->node(); }
    Vec3 FingerAt() const { return Finger()->transform().position(); }
};

TEST_F(TutorialTest, FurnitureThatFitsStartsWithThePutAnimationAfterASecond) {
    Start(LevelFrom(Shelf("2", R"("showPutItemsTutorialMessage": true)")));
    // Start has run half a second of the slide-in.
    EXPECT_EQ(Tutorial()->state(), State::Hidden);
    EXPECT_FALSE(Tutorial()->fingerShown());
    Seconds(0.5f);
    RunUntil([&] { return Tutorial()->state() != State::Hidden; }, 4);
    EXPECT_EQ(Tutorial()->state(), State::Put);
    EXPECT_TRUE(Tutorial()->fingerShown());
    EXPECT_EQ(FingerAt(), TutorialController::kFingerStart);
    // 0.8 s, then a press (0.3 s) and a pause (0.3 s), then 0.8 s toward where the set fits:
    // the lowest row, the lowest column.
    Item* tv = ItemAt(0);
    const Vec3 target =
        TutorialController::TranslateCellPositionToWorldPositionForGivenItem(*tv, {0, 0}, *Grid());
    Seconds(0.8f + 0.3f);
    EXPECT_NEAR(Finger()->transform().localScale().x, 0.95f, 1e-3f) << "pressed";
    Seconds(0.3f + 0.4f);
    const Vec3 half = FingerAt();
    EXPECT_NEAR(half.x, (target.x + TutorialController::kFingerStart.x) / 2, 0.2f);
    EXPECT_NEAR(half.y, (target.y + TutorialController::kFingerStart.y) / 2, 0.3f);
    Seconds(0.45f);
    EXPECT_NEAR(FingerAt().x, target.x, 1e-3f);
    EXPECT_NEAR(FingerAt().y, target.y, 1e-3f);
    // The target is where the set's first cell centre lies on the cell's centre.
    const Vec3 first = tv->GetCellsCenters().front() - tv->transform().position() + target;
    EXPECT_NEAR(first.x, Grid()->CellToWorldPosition(0, 0).x, 1e-4f);
    EXPECT_NEAR(first.y, Grid()->CellToWorldPosition(0, 0).y, 1e-4f);
    // Up again, a pause, and back over the bar in half a second; then it starts over.
    Seconds(0.3f + 0.3f + 0.5f + 2 * kDt);
    EXPECT_EQ(FingerAt(), TutorialController::kFingerStart);
}

TEST_F(TutorialTest, TheFingerHidesWhileThePlayerHoldsThePointerAndComesBackOnRelease) {
    Start(LevelFrom(Shelf("2", R"("showPutItemsTutorialMessage": true)")));
    Seconds(1);
    ASSERT_TRUE(Tutorial()->fingerShown());
    const Vec2 empty = ToScreen({-6, 9, 0});
    Press(empty);
    MoveTo(empty + Vec2{5, 0});
    EXPECT_FALSE(Tutorial()->fingerShown());
    Release(empty + Vec2{5, 0});
    Frame();
    EXPECT_TRUE(Tutorial()->fingerShown());
}

TEST_F(TutorialTest, AShiftLessonPointsTheSlideThenThePutOnceTheFurnitureFits) {
    Start(LevelFrom(Shelf("1", R"("showDragItemsTutorialMessage": true)")));
    Seconds(1);
    ASSERT_EQ(Tutorial()->state(), State::Shift);
    Item* lamp = ItemAt(1);
    const Vec3 a = lamp->transform().position();
    RunUntil([&] { return FingerAt() == a; }, 5);
    EXPECT_EQ(FingerAt(), a) << "on the lamp";
    Seconds(0.3f + 0.3f + 0.4f + kDt);
    EXPECT_NEAR(FingerAt().x, a.x + CellSizes::BigGridSize, 1e-3f) << "one cell along the shift";
    EXPECT_NEAR(FingerAt().y, a.y, 1e-3f);
    // The player slides the lamp to the right end: the set fits, the lesson turns to the put.
    const Vec2 from = ToScreen(a);
    PackingTest::Drag(from, from + Vec2{CellSizes::BigGridSize * 80, 0});
    Seconds(0.4f);
    ASSERT_EQ(Grid()->ItemAt(2, 0), lamp);
    EXPECT_EQ(Tutorial()->state(), State::Put);
    // Putting the set ends the lesson.
    PullTo(*ItemAt(0), OnCell(*Grid(), *ItemAt(0), 0, 0));
    Seconds(0.4f);
    EXPECT_EQ(Tutorial()->state(), State::Done);
    EXPECT_FALSE(Tutorial()->fingerShown());
    Seconds(2);
    EXPECT_FALSE(Tutorial()->fingerShown());
}

TEST_F(TutorialTest, APutLessonWhoseFurnitureNoLongerFitsTurnsToTheShift) {
    Start(LevelFrom(Shelf("1", R"("showPutItemsTutorialMessage": true)")));
    Seconds(1);
    RunUntil([&] { return Tutorial()->state() != State::Hidden && Tutorial()->state() != State::Put; }, 4);
    EXPECT_EQ(Tutorial()->state(), State::Shift) << "the set fits nowhere and is in the bar";
}

TEST_F(TutorialTest, SwitchedOffTheFingerHidesAndStops) {
    Start(LevelFrom(Shelf("2", R"("showPutItemsTutorialMessage": true)")));
    Seconds(1.5f);
    ASSERT_TRUE(Tutorial()->fingerShown());
    Tutorial()->SetEnabled(false);
    EXPECT_FALSE(Tutorial()->fingerShown());
    const Vec3 at = FingerAt();
    Seconds(2);
    EXPECT_EQ(FingerAt(), at);
    EXPECT_FALSE(Tutorial()->fingerShown());
}

}  // namespace
}  // namespace packing_test
