// Finger strokes to steering: the threshold, the dominant axis, the release rule and the
// re-measuring that lets one long gesture steer more than once, fed through the real input.
#include <gtest/gtest.h>

#include "lawn_fixture.h"
#include "minigames/level_controler.h"
#include "minigames/swipe_detector.h"

using namespace lawn_test;
using brindle::InputEvent;
using brindle::Vec2;
using brindle::Vec3;

namespace {

// Open all round the mower, so every way is free.
const std::vector<std::string> kOpen = {
    "#######",  //
    "#.....#",  //
    "#.....#",  //
    "#..M..#",  //
    "#.....#",  //
    "#.....#",  //
    "#######",
};

class SwipeDetectorTest : public LawnTest {
protected:
    void SetUp() override {
        LawnTest::SetUp();
        Fresh();
    }
    // A new lawn laid by the controller, with the mower standing in its middle.
    void Fresh() {
        Lay(Layout(kOpen));
        Level* test = level.get();
        brindle::Node* n = brindle::Node::Create("Controls", root.get());
        controler = n->AddComponent<LevelControler>();
        controler->levels = {Level::Template(layout_)};
        controler->environment = brindle::Node::Create("Environment", n);
        controler->mower = mower.get();
        mower->levelControler = controler.get();
        swipes = n->AddComponent<SwipeDetector>();
        swipes->levelControler = controler.get();
        brindle::Node::Destroy(&test->node());  // the controller lays its own
        controler->Setup([] {});
        level = controler->level();
        Frame();
    }
    void Down(Vec2 at) {
        input->Push({InputEvent::Type::PointerDown, at, {}, {}});
        Frame();
    }
    void MoveTo(Vec2 at) {
        input->Push({InputEvent::Type::PointerMove, at, {}, {}});
        Frame();
    }
    void Up(Vec2 at) {
        input->Push({InputEvent::Type::PointerUp, at, {}, {}});
        Frame();
    }

    brindle::Ref<LevelControler> controler;
    brindle::Ref<SwipeDetector> swipes;
};

TEST_F(SwipeDetectorTest, AStrokeSteersOnlyPastTheThresholdAndAlongItsLongerAxis) {
    struct Case {
        const char* name;
        Vec2 stroke;  // screen pixels, y up
        Vec3 steers;  // zero: no steering
    };
    const Case cases[] = {
        {"right", {21, 0}, kRight},
        {"left", {-21, 0}, kLeft},
        {"up", {0, 21}, kUp},
        {"down", {0, -60}, kDown},
        {"exactly the threshold", {20, 0}, {}},
        {"exactly the threshold down", {0, -20}, {}},
        {"a short twitch", {6, 5}, {}},
        {"equal both ways", {30, 30}, {}},
        {"equal both ways, negative", {-45, 45}, {}},
        {"mostly across", {30, -29}, kRight},
        {"mostly up", {-29, 30}, kUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const Vec2 from{500, 800};
        Down(from);
        MoveTo(from + c.stroke);
        Up(from + c.stroke);
        EXPECT_EQ(mower->moveDir, c.steers);
    }
}

TEST_F(SwipeDetectorTest, NothingSteersBeforeTheLawnIsLaid) {
    brindle::Node* n = brindle::Node::Create("Unready", root.get());
    auto* unready = n->AddComponent<LevelControler>();
    unready->mower = mower.get();
    swipes->levelControler = unready;
    Down({300, 300});
    MoveTo({400, 300});
    EXPECT_EQ(mower->moveDir, Vec3{});
}

TEST_F(SwipeDetectorTest, AStrokeMadeBetweenTwoFramesCountsWhenTheFingerLifts) {
    // No move was seen, only the press and the release some way off.
    Down({300, 300});
    Up({300, 260});
    EXPECT_EQ(mower->moveDir, kDown);
}

TEST_F(SwipeDetectorTest, OneLongGestureIsMeasuredAgainFromEachSwipe) {
    Down({300, 300});
    MoveTo({340, 300});
    EXPECT_EQ(mower->moveDir, kRight);
    EXPECT_EQ(swipes->fingerUp, (Vec2{340, 300})) << "the next swipe is measured from here";
    // Turning the stroke upward is a second swipe (the driving mower ignores it).
    MoveTo({345, 330});
    EXPECT_EQ(swipes->fingerUp, (Vec2{345, 330}));
    EXPECT_EQ(mower->moveDir, kRight);
    // Small wobbles after it are no swipe at all.
    MoveTo({350, 340});
    EXPECT_EQ(swipes->fingerUp, (Vec2{345, 330}));
    Up({350, 340});
}

TEST_F(SwipeDetectorTest, WithDetectionOnReleaseOnlyTheLiftSteers) {
    swipes->detectSwipeOnlyAfterRelease = true;
    Down({300, 300});
    MoveTo({300, 380});
    EXPECT_EQ(mower->moveDir, Vec3{}) << "not while the finger is down";
    Up({300, 380});
    EXPECT_EQ(mower->moveDir, kUp);
}

}  // namespace
