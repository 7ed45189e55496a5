// The mower's rules on small lawns: it drives until an obstacle stops it, stands exactly on a
// cell, refuses a start into something right beside it, mows what it drives over and nothing
// alongside, and the obstacle it hits shakes off the blow.
#include <gtest/gtest.h>

#include <cmath>

#include "lawn_fixture.h"
#include "platform/audio/audio_player.h"
#include "platform/physics/collider2d.h"
#include "services/audio_manager.h"

using namespace lawn_test;
using brindle::Vec2;
using brindle::Vec3;

namespace {

// A row of grass ending at a stone, grass above and below that the mower must leave alone.
const std::vector<std::string> kLane = {
    "########",  //
    "#......#",  //
    "#M...o.#",  //
    "#......#",  //
    "########",
};

class MowerTest : public LawnTest {
protected:
    // Stops every sound so the next step's show up alone.
    void Quiet() {
        for (auto& [name, field] : AudioManager::PlayerTable())
            if (brindle::AudioPlayer* p = (AudioManager::Create()->*field).get()) p->Stop();
    }
    bool Playing(brindle::Ref<brindle::AudioPlayer> AudioManager::*field) {
        brindle::AudioPlayer* p = (AudioManager::Create()->*field).get();
        return p && p->isPlaying();
    }
    brindle::Collider2D* Stone() {
        brindle::Node* n = level->node().FindDescendant("Stone 5,2");
        return n ? n->GetComponent<brindle::Collider2D>() : nullptr;
    }
};

TEST_F(MowerTest, DrivesUntilAnObstacleAndStandsExactlyOnTheCellBeforeIt) {
    Lay(Layout(kLane));
    Quiet();
    ASSERT_TRUE(Drive(kRight));
    EXPECT_EQ(Cell(), (LawnPos{4, 2}));
    EXPECT_EQ(Position(), layout_.CellCentre({4, 2}))
        << "snapped onto the grid, not left where the hit stopped it";
    EXPECT_EQ(Position(), Mower::SnapToGrid(Position()));
    EXPECT_FALSE(mower->moving);
    EXPECT_EQ(mower->moveDir, Vec3{});
    EXPECT_TRUE(Playing(&AudioManager::mowerRun));
    EXPECT_TRUE(Playing(&AudioManager::stoneHit));
    EXPECT_FLOAT_EQ(mower->mowerSprite->transform().localRotation(), 270.0f) << "facing right";

    // The fence on the far side stops it the same way.
    ASSERT_TRUE(Drive(kLeft));
    EXPECT_EQ(Cell(), (LawnPos{1, 2}));
    EXPECT_EQ(Position(), layout_.CellCentre({1, 2}));
    EXPECT_FLOAT_EQ(mower->mowerSprite->transform().localRotation(), 90.0f);
}

TEST_F(MowerTest, MowsTheTilesItDrivesOverAndNoneAlongside) {
    Lay(Layout(kLane));
    const std::set<LawnPos> before = Unmowed();
    ASSERT_TRUE(Drive(kRight));
    Frame();  // the mowed tiles go at the end of the frame
    std::set<LawnPos> mowed;
    for (const LawnPos& p : before)
        if (!Unmowed().count(p)) mowed.insert(p);
    EXPECT_EQ(mowed, (std::set<LawnPos>{{2, 2}, {3, 2}, {4, 2}}));
    EXPECT_EQ(Unmowed().size(), before.size() - 3) << "the rows above and below stay as they were";
}

TEST_F(MowerTest, ASwipeTowardsSomethingRightBesideItChangesNothing) {
    Lay(Layout(kLane), LawnPos{4, 2});
    Quiet();
    const float facing = mower->mowerSprite->transform().localRotation();
    EXPECT_FALSE(Drive(kRight)) << "the stone is the next cell";
    EXPECT_EQ(mower->moveDir, Vec3{});
    EXPECT_FALSE(Playing(&AudioManager::mowerRun));
    EXPECT_FLOAT_EQ(mower->mowerSprite->transform().localRotation(), facing) << "not even turned";
    Frames(5);
    EXPECT_EQ(Position(), layout_.CellCentre({4, 2}));
    // Another way is open.
    EXPECT_TRUE(Drive(kUp));
    EXPECT_EQ(Cell(), (LawnPos{4, 1}));
}

TEST_F(MowerTest, ASwipeWhileDrivingIsIgnored) {
    Lay(Layout(kLane));
    mower->Move(kRight);
    Frames(3);
    ASSERT_TRUE(mower->moving);
    mower->Move(kUp);
    EXPECT_EQ(mower->moveDir, kRight);
    for (int i = 0; i < 200 && mower->moving; ++i) Frame();
    EXPECT_EQ(Cell(), (LawnPos{4, 2})) << "it kept its lane";
}

TEST_F(MowerTest, TheStruckObstacleShakesWithItsColliderResting) {
    Lay(Layout(kLane));
    brindle::Collider2D* stone = Stone();
    ASSERT_NE(stone, nullptr);
    const Vec3 home = stone->transform().position();
    ASSERT_TRUE(Drive(kRight));
    EXPECT_FALSE(stone->enabled()) << "resting while it shakes";
    Wait(Mower::kShakeTime + 0.05f);
    EXPECT_TRUE(stone->enabled());
    EXPECT_EQ(stone->transform().position(), home) << "the shake ends where it began";
}

TEST_F(MowerTest, DuringTheShakeTheStruckObstacleStillBlocksTheWay) {
    // While the stone shakes its collider is off and the look-ahead ray cannot see it; a
    // second stroke the same way must not drive the mower into it.
    Lay(Layout(kLane));
    ASSERT_TRUE(Drive(kRight));
    ASSERT_FALSE(Stone()->enabled());
    EXPECT_FALSE(Drive(kRight));
    Wait(0.3f);
    EXPECT_EQ(Position(), layout_.CellCentre({4, 2}));
    // Any other way is free at once.
    EXPECT_TRUE(Drive(kLeft));
    EXPECT_EQ(Cell(), (LawnPos{1, 2}));
}

TEST_F(MowerTest, SnappingGoesToTheNearestCellAndHalfwayToTheEvenOne) {
    const float c = Mower::kCell;
    struct Case {
        float x, expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f},      {0.3f * c, 0.0f},  {0.7f * c, c},    {-0.7f * c, -c}, {0.5f * c, 0.0f},
        {-0.5f * c, 0.0f}, {3.2f * c, 3 * c}, {0.5001f * c, c}, {4 * c, 4 * c},
    };
    for (const Case& k : cases) {
        const Vec2 s = Mower::SnapToGrid({k.x, -k.x});
        EXPECT_FLOAT_EQ(s.x, k.expected) << k.x;
        EXPECT_FLOAT_EQ(s.y, -k.expected) << k.x;
    }
}

}  // namespace
