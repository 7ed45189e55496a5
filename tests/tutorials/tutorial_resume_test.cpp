// A restart during the tutorial: half a second after the town starts, the guide picks up at the
// step of the stored checkpoint, reading the first biome's plots where the step depends on them.
#include "town_features/task_panel.h"
#include "town_features/task_type.h"
#include "tutorial_fixture.h"

using namespace tutorial_test;

namespace {

class TutorialResumeTest : public TutorialTest {};

enum class Plot0 { Empty, Building, Built, Upgrading, Level2 };
enum class Plot1 { Empty, GardenBuilding, Garden };

GameData Record(GameData d, Plot0 first, Plot1 second) {
    const brindle::DateTime now = brindle::DateTime::Now();
    auto building = [&](int g) {
        d.buildingTimes[g] = now;
        d.wasBuildingDuringBreak[g] = true;
    };
    d.houseLevels = {0, 0};
    d.houseImgIndexes = {0, 0};
    switch (first) {
        case Plot0::Empty:
            break;
        case Plot0::Building:
            building(0);
            break;
        case Plot0::Built:
            d.houseLevels[0] = 1;
            break;
        case Plot0::Upgrading:
            d.houseLevels[0] = 1;
            building(0);
            break;
        case Plot0::Level2:
            d.houseLevels[0] = 2;
            break;
    }
    if (second != Plot1::Empty) d.areasGeneralIndexes = {1};
    if (second == Plot1::GardenBuilding) building(1);
    if (second == Plot1::Garden) d.houseLevels[1] = 1;
    return d;
}

TEST_F(TutorialResumeTest, EachCheckpointResumesAtItsStep) {
    struct Case {
        int32_t stage;
        Plot0 first;
        Plot1 second;
        const char* step;  // the step the resume runs
        State state;
    };
    const Case cases[] = {
        {1, Plot0::Building, Plot1::Empty, "AfterSpeedUp", State::SpeedUp},
        {1, Plot0::Built, Plot1::Empty, "OpenTasksInfoDelayed", State::OpenTasks},
        {2, Plot0::Built, Plot1::Empty, "OpenTasksInfoDelayed", State::OpenTasks},
        {3, Plot0::Built, Plot1::Empty, "AfterTask", State::AfterTask},
        {4, Plot0::Level2, Plot1::Empty, "StartBuildGardenInfo", State::StartBuildGarden},
        {4, Plot0::Upgrading, Plot1::Empty, "UpgradeHouse", State::UpgradeHouse},
        {4, Plot0::Built, Plot1::Empty, "AfterTask", State::AfterTask},
        {5, Plot0::Level2, Plot1::GardenBuilding, "AfterSelectGarden", State::SelectGarden},
        {5, Plot0::Level2, Plot1::Garden, "UnlockBiomeInfo", State::SelectGarden},
        {6, Plot0::Level2, Plot1::Garden, "AfterUnlockBiome", State::UnlockBiome},
        {7, Plot0::Level2, Plot1::Garden, "RankPanel", State::RankPanel},
        {8, Plot0::Level2, Plot1::Garden, "Ending", State::Ending},
        {9, Plot0::Level2, Plot1::Garden, "TutorialDoneAlready", State::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + ", " + c.step);
        TearDown();
        SetUp();
        StartAtCheckpoint(Record(Fresh(), c.first, c.second), c.stage);
        Wait(0.4f);
        EXPECT_EQ(t()->tutorialState, State::Start) << "nothing before half a second";
        Wait(0.2f);
        EXPECT_EQ(t()->lastStep(), c.step);
        EXPECT_EQ(t()->tutorialState, c.state);
        EXPECT_EQ(t()->questsLock->activeSelf(), c.state == State::SpeedUp)
            << "from the tasks step on the tab is open";
        EXPECT_EQ(t()->shopLock->activeSelf(), c.state != State::Done);
    }
}

TEST_F(TutorialResumeTest, AHouseStillBeingBuiltIsShownToTapAndItsOfferThenPointedAt) {
    StartAtCheckpoint(Record(Fresh(), Plot0::Building, Plot1::Empty), 1);
    Wait(0.7f);
    ASSERT_EQ(t()->tutorialState, State::SpeedUp);
    ASSERT_TRUE(Plot(0)->duringWork);
    EXPECT_TRUE(Seen(t()->hand.get())) << "no offer is open yet: the hand shows the house";
    TapPlot(0);
    ASSERT_TRUE(Shows("SpeedUpPanel"));
    EXPECT_TRUE(Seen(t()->hand.get())) << "and then the diamond button";
    ASSERT_TRUE(Press("speedup.diamonds"));
    Wait(0.4f);
    EXPECT_EQ(t()->tutorialState, State::OpenTasks);
    EXPECT_EQ(SavedRecord().tutorialStage, 2);
}

TEST_F(TutorialResumeTest, TheBiomeStepResumesWithItsTaskListOpen) {
    StartAtCheckpoint(Record(Fresh(), Plot0::Level2, Plot1::Garden), 5);
    Wait(0.7f);
    ASSERT_EQ(t()->lastStep(), "UnlockBiomeInfo");
    EXPECT_TRUE(Shows("TaskPanel")) << "the list the next steps happen in";
    EXPECT_TRUE(t()->nextShown());
    ASSERT_TRUE(Press("tutorial.next"));
    EXPECT_EQ(t()->tutorialState, State::UnlockBiome);
    EXPECT_TRUE(Shows("TaskPanel"));
}

// The second biome can open before the guide asks for it: the list opened from its tab and its
// rewards collected while the garden's step still shows. The guide moves on to the town's name
// all the same, and a restart never finds it waiting for tasks of a stage already left.
TEST_F(TutorialResumeTest, ASecondBiomeOpenedBeforeTheGuideAskedGoesOnToTheName) {
    GameData start = Record(Fresh(), Plot0::Level2, Plot1::GardenBuilding);
    // The first stage's tasks as the tutorial leaves them: the house collected, the upgrade
    // done, the garden on its way.
    start.task1Type = static_cast<int32_t>(TaskType::buildHouse);
    start.task1Data = {1, 1, 1};
    start.task2Type = static_cast<int32_t>(TaskType::upgradeHouse2);
    start.task2Data = {1, 1, 0};
    start.task3Type = static_cast<int32_t>(TaskType::buildArea);
    start.task3Data = {1, 0, 0};
    StartAtCheckpoint(start, 5);
    Wait(0.7f);
    ASSERT_EQ(t()->tutorialState, State::SelectGarden);
    SpeedUp(1);
    ASSERT_TRUE(Press("bottom.tasks")) << "the list opens from its tab before the guide's hint";
    Wait(0.5f);
    ASSERT_TRUE(Press("tasks.collect"));
    ASSERT_EQ(gc->BiomesUnlocked(), 2);
    EXPECT_EQ(StoredStage(), 6);
    Wait(2.5f);
    EXPECT_EQ(t()->tutorialState, State::NameCity);

    // A record stored with the biome open and the checkpoint behind it resumes at the name too.
    GameData d = SavedRecord();
    TearDown();
    SetUp();
    StartAtCheckpoint(d, 5);
    Wait(0.7f);
    EXPECT_EQ(t()->lastStep(), "AfterUnlockBiome");
    EXPECT_EQ(StoredStage(), 6);
    Wait(2.5f);
    EXPECT_EQ(t()->tutorialState, State::NameCity);
}

TEST_F(TutorialResumeTest, ACheckpointWrittenInPlayIsWhereTheNextStartResumes) {
    StartNewPlayer();
    Wait(3);
    ASSERT_TRUE(Press("tutorial.next"));
    TapPlot(0);
    ASSERT_TRUE(Press("build.house.0"));
    PlayMinigame();
    ASSERT_EQ(SavedRecord().tutorialStage, 1);
    Restart(30);  // the house takes two minutes in the tutorial: still building
    Wait(0.7f);
    EXPECT_EQ(t()->tutorialState, State::SpeedUp);
    EXPECT_TRUE(Plot(0)->duringWork);
    Restart(180);
    Wait(0.7f);
    EXPECT_EQ(t()->tutorialState, State::OpenTasks) << "finished while away: the tasks come next";
    EXPECT_EQ(Plot(0)->level, 1);
}

}  // namespace
