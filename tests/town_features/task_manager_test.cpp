// The town's three tasks end to end: dealt and stored, counted from the build cycle and the
// population, completed and collected for diamonds at once, restored after a restart, and the
// third collected task of a stage opening the next biome.
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "tasks_fixture.h"

using namespace tasks_test;

namespace {

// Plays the three tasks of a stage in a running town, from the stored record to the diamonds and
// the next biome. A stored task holds its type, its goal, its progress and whether it was
// collected. Game events or direct calls to UpdateTasks raise the rows; a completed row is worth
// two diamonds and counts on the biome's lock, and collecting pays the sum and marks the rows. The
// third collected task opens the biome and deals a new set. Tests check the rows, the lock, the
// panel and the save together, because these have to agree.
TEST_F(TasksTest, ANewTownDealsTheFirstStageAndStoresIt) {
    GameData d = Finished(brindle::DateTime::Now());
    // Without this mark the town deals a set of its own when it starts.
    d.tasksGenerated = false;
    StartWith(d);
    EXPECT_TRUE(gc->gameData.tasksGenerated);
    // As numbers these are the first house, its upgrade and the first garden, the order of the row
    // texts below.
    EXPECT_EQ(gc->TasksTypes(), (std::array<int32_t, 3>{0, 2, 1}));
    // Goal 1, no progress, not collected.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Stored(i), (std::array<int32_t, 3>{1, 0, 0})) << i;
    GameData saved = SavedRecord();
    EXPECT_EQ(saved.task2Type, 2);
    EXPECT_EQ(saved.task3Data, (std::array<int32_t, 3>{1, 0, 0}));
    EXPECT_EQ(Row(0)->taskTxt->text, "BUILD 1 <sprite=14>");
    EXPECT_EQ(Row(1)->taskTxt->text, "UPGRADE 1 <sprite=14> to lvl 2 <sprite=1>");
    EXPECT_EQ(Row(2)->taskTxt->text, "BUILD 1 <sprite=13>");
    EXPECT_FALSE(panel()->collectButton->node().activeSelf()) << "nothing to collect yet";
    EXPECT_EQ(lock()->tasksCompleted, 0);
}

TEST_F(TasksTest, AStoredSetThatCannotBeUsedIsDealtAgain) {
    struct Case {
        const char* what;
        StoredTask first;
    };
    // A goal of nothing would pay at once; a type that does not exist could never finish.
    for (Case c :
         {Case{"unknown type", {static_cast<T>(42), 1, 0, 0}}, Case{"no goal", {T::buildHouse, 0, 0, 0}}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The second and third tasks are valid, yet the whole set is replaced: one unusable task
        // is enough.
        StartWith(WithTasks({c.first, StoredTask{T::buildArea, 1, 0, 0}, StoredTask{T::buildArea, 1, 0, 0}}));
        // One line is expected in either round, so the count must start again with the fresh town.
        EXPECT_EQ(brindle::Log::Count("cannot be used; a new set is dealt for stage 1"), 1);
        EXPECT_EQ(gc->TasksTypes(), (std::array<int32_t, 3>{0, 2, 1}));
        EXPECT_EQ(Stored(0), (std::array<int32_t, 3>{1, 0, 0}));
        EXPECT_EQ(panel()->reward, 0);
        EXPECT_FALSE(gc->panelIsActive);
    }
}

TEST_F(TasksTest, AnUpgradeToLevelTwoAdvancesBothUpgradeRows) {
    GameData d = WithTasks({StoredTask{T::upgradeHouse2, 2, 0, 0}, StoredTask{T::upgradeAnything2, 2, 0, 0},
                            StoredTask{T::buildHouse, 3, 0, 0}});
    // Two houses stand at level 1, one for each upgrade that the goals of two ask for. The image
    // list has an entry for each house as well.
    d.houseLevels = {1, 1};
    d.houseImgIndexes = {0, 0};
    StartWith(d);
    RaisePlot(0);
    ASSERT_EQ(Plot(0)->level, 2);
    EXPECT_EQ(Row(0)->progress, 1);
    // One upgrade feeds two rows: the one for houses raised to level 2 and the one for anything
    // raised to level 2.
    EXPECT_EQ(Row(1)->progress, 1);
    EXPECT_EQ(Row(2)->progress, 0) << "a level-2 house is not a new building";
    // The record is already up to date after the first upgrade, with goal 2, progress 1 and
    // nothing collected.
    EXPECT_EQ(SavedRecord().task1Data, (std::array<int32_t, 3>{2, 1, 0}));
    EXPECT_EQ(SavedRecord().task2Data, (std::array<int32_t, 3>{2, 1, 0}));
    RaisePlot(1);
    EXPECT_TRUE(Row(0)->completed);
    EXPECT_TRUE(Row(1)->completed);
    EXPECT_EQ(lock()->tasksCompleted, 2);
    // Two completed rows at two diamonds each.
    EXPECT_EQ(panel()->reward, 4);
    // A completed row counts no further.
    tasks()->UpdateTasks(T::upgradeHouse2);
    // Progress stays at the goal of 2, in the row and in the store.
    EXPECT_EQ(Row(0)->progress, 2);
    EXPECT_EQ(Stored(0), (std::array<int32_t, 3>{2, 2, 0}));
}

TEST_F(TasksTest, APopulationRowJumpsToTheCurrentPopulation) {
    GameData d = WithTasks({StoredTask{T::population, 1000, 0, 0}, StoredTask{T::buildHouse, 5, 0, 0},
                            StoredTask{T::buildArea, 5, 0, 0}});
    d.houseLevels = {1, 2};
    d.houseImgIndexes = {0, 0};
    StartWith(d);
    const int32_t pop = gc->Population();
    // The stored progress is 0, so an empty town could not show that the row took over the real
    // population.
    ASSERT_GT(pop, 0);
    EXPECT_EQ(Row(0)->progress, pop) << "the stored progress gives way to the town's population";
    EXPECT_EQ(Row(0)->progressNum->text, std::to_string(pop));
    // Given a number, UpdateTasks sets the population rows to it. Given a task type, it adds one
    // to the rows of that type.
    tasks()->UpdateTasks(pop + 400);
    EXPECT_EQ(Row(0)->progress, pop + 400) << "straight to the population, not one more";
    EXPECT_FALSE(Row(0)->completed);
    EXPECT_EQ(Row(1)->progress, 0) << "only population rows follow the population";
    // Reaching the goal exactly is enough to complete the row.
    tasks()->UpdateTasks(1000);
    EXPECT_TRUE(Row(0)->completed);
    EXPECT_EQ(lock()->tasksCompleted, 1);
    EXPECT_EQ(SavedRecord().task1Data, (std::array<int32_t, 3>{1000, 1000, 0}));
}

TEST_F(TasksTest, APopulationGoalIsTheNextBiomesRequirement) {
    GameData d = Finished(brindle::DateTime::Now());
    d.tasksGenerated = false;
    // Four open biomes make the town deal the tasks of stage 4, whose third one asks for
    // population.
    d.biomesUnlocked = 4;
    StartWith(d);
    ASSERT_EQ(gc->TasksTypes()[2], static_cast<int32_t>(T::population));
    // The goal is compared with what the town itself requires, so a change to the biome's numbers
    // does not break this test.
    EXPECT_EQ(Stored(2)[0], gc->GetReqPopulation());
    EXPECT_EQ(Row(2)->taskTxt->text, "TOTAL " + std::to_string(gc->GetReqPopulation()) + " <sprite=2>");
    EXPECT_EQ(Stored(0)[0], 2) << "stage 4 asks two gardens";
    EXPECT_EQ(Stored(1)[0], 1);
}

TEST_F(TasksTest, ThreeFinishedTasksShowTheirSixDiamondsAndPayThemOnce) {
    brindle::Localization::Instance().SetLanguage("Russian");
    // Progress equals the goal in all three and nothing is collected, so the town starts with 3 x
    // 2 = 6 diamonds waiting.
    StartWith(WithTasks({StoredTask{T::buildHouse, 1, 1, 0}, StoredTask{T::upgradeHouse2, 1, 1, 0},
                         StoredTask{T::buildArea, 1, 1, 0}}));
    EXPECT_EQ(CollectText(), "СОБРАТЬ 6<sprite=3>");
    EXPECT_TRUE(panel()->TasksButtonNotification->activeSelf()) << "the tasks tab says a reward waits";
    Wait(1.0f);
    ASSERT_TRUE(Press("bottom.tasks"));
    Wait(0.4f);
    ASSERT_TRUE(Shows("TaskPanel"));
    // The language changes while the list is open, and the label has to follow without the list
    // being opened again.
    brindle::Localization::Instance().SetLanguage("German");
    EXPECT_EQ(CollectText(), "EINSAMMELN 6<sprite=3>") << "the label follows the language";
    const int32_t diamonds = gc->CurrentDiamonds();
    ASSERT_TRUE(Press("tasks.collect"));
    EXPECT_EQ(gc->CurrentDiamonds(), diamonds + 6);
    // The payment is in the save straight after the press, with no wait between.
    EXPECT_EQ(SavedRecord().diamonds, diamonds + 6);
    EXPECT_FALSE(panel()->TasksButtonNotification->activeSelf());
    EXPECT_FALSE(Press("tasks.collect")) << "the button goes with the reward";
    // Goes past the hidden button to the handler itself. With nothing left to collect, it adds no
    // diamonds.
    panel()->CollectTasks();
    EXPECT_EQ(gc->CurrentDiamonds(), diamonds + 6) << "collected once";
    // All three collected, with the lock counting three: the second biome opens with its tasks.
    EXPECT_EQ(gc->BiomesUnlocked(), 2);
    // The tasks of stage 2: two houses, one garden and one task of type 7, which is not looked at
    // further here.
    EXPECT_EQ(gc->TasksTypes(), (std::array<int32_t, 3>{0, 1, 7}));
    EXPECT_EQ(Stored(0), (std::array<int32_t, 3>{2, 0, 0}));
    EXPECT_EQ(Stored(1), (std::array<int32_t, 3>{1, 0, 0}));
    // The counters start again with the new set. A count left at three would carry finished tasks
    // into a stage that has only begun.
    EXPECT_EQ(tasks()->collectedTasks, 0);
    EXPECT_EQ(lock()->tasksCompleted, 0);
    EXPECT_FALSE(Row(0)->collected);
    Wait(0.4f);
    EXPECT_FALSE(Shows("TaskPanel")) << "the list makes way for the new biome";
    EXPECT_FALSE(gc->panelIsActive);
}

TEST_F(TasksTest, CompletedButNotAllCollectedTheLockOpensTheTaskList) {
    StartWith(WithTasks({StoredTask{T::buildHouse, 1, 1, 0}, StoredTask{T::upgradeHouse2, 1, 1, 0},
                         StoredTask{T::buildArea, 1, 0, 0}}));
    ASSERT_TRUE(Press("bottom.tasks"));
    Wait(0.4f);
    ASSERT_TRUE(Press("tasks.collect"));
    // Two collected rewards are not enough, and the third task is still open.
    EXPECT_EQ(tasks()->collectedTasks, 2);
    ASSERT_TRUE(Press("tasks.close"));
    Wait(0.4f);
    tasks()->UpdateTasks(T::buildArea);
    // Completing the third task holds the town for a moment, so the lock is tapped after that has
    // passed.
    Wait(1.0f);
    // The lock counts completed tasks, not collected ones. It can be ready while a reward still
    // waits, and a tap then leads to the list and not to the next biome.
    ASSERT_EQ(lock()->tasksCompleted, 3);
    EXPECT_TRUE(lock()->canUnlock);
    gc->ProcessLockClick();
    Wait(0.4f);
    EXPECT_TRUE(Shows("TaskPanel")) << "the third reward is still to collect";
    EXPECT_EQ(gc->BiomesUnlocked(), 1);
    // This is the third reward, and collecting it is what opens the biome.
    ASSERT_TRUE(Press("tasks.collect"));
    EXPECT_EQ(gc->BiomesUnlocked(), 2);
}

TEST_F(TasksTest, RowsAreRestoredAfterARestart) {
    StartWith(WithTasks({StoredTask{T::buildHouse, 3, 0, 0}, StoredTask{T::upgradeHouse2, 1, 0, 0},
                         StoredTask{T::buildArea, 1, 0, 0}}));
    // After these three calls the house row stands at 1 of 3 and the other two are complete.
    tasks()->UpdateTasks(T::buildHouse);
    tasks()->UpdateTasks(T::upgradeHouse2);
    tasks()->UpdateTasks(T::buildArea);
    panel()->CollectTasks();
    EXPECT_EQ(tasks()->collectedTasks, 2);
    // Progress made after a collection has to survive the restart too, so the house row goes to 2
    // of 3.
    tasks()->UpdateTasks(T::buildHouse);
    // Taken after the payment, so the check below shows that loading the collected rows does not
    // pay for them again.
    const int32_t diamonds = gc->CurrentDiamonds();

    Restart();
    Wait(0.6f);
    EXPECT_EQ(Row(0)->progress, 2);
    EXPECT_FALSE(Row(0)->completed);
    EXPECT_EQ(Row(0)->progressNum->text, "2");
    EXPECT_EQ(Row(0)->progressGoal->text, "/3");
    for (size_t i : {1u, 2u}) {
        EXPECT_TRUE(Row(i)->completed) << i;
        EXPECT_TRUE(Row(i)->collected) << i;
        EXPECT_FALSE(Row(i)->progressCount->activeSelf()) << "a collected row shows no count";
    }
    EXPECT_EQ(tasks()->collectedTasks, 2);
    EXPECT_EQ(lock()->tasksCompleted, 2);
    // The two restored rows are complete but already collected, so they add nothing to the waiting
    // reward.
    EXPECT_EQ(panel()->reward, 0);
    EXPECT_EQ(gc->CurrentDiamonds(), diamonds);
    // Loading again (the tutorial's resume does) counts nothing twice.
    tasks()->LoadTasks();
    EXPECT_EQ(tasks()->collectedTasks, 2);
    EXPECT_EQ(lock()->tasksCompleted, 2);
    EXPECT_EQ(panel()->tasksCompleted, 2);
    // The third house completes the last row. Two diamonds wait and not six, since the other two
    // rows were paid before the restart.
    tasks()->UpdateTasks(T::buildHouse);
    EXPECT_EQ(panel()->reward, 2);
    EXPECT_EQ(CollectText(), "COLLECT 2<sprite=3>");
}

TEST_F(TasksTest, TheListOpensInFreePlayAndTheTutorialStepsThatUseIt) {
    struct Case {
        State state;
        bool opens;
        bool closes;
        State after;
    };
    // Opening the list in the OpenTasks step moves the tutorial on to CollectTask, which in turn
    // keeps the list open. The last three steps refuse to open it at all.
    const Case cases[] = {
        {State::Done, true, true, State::Done},
        {State::UpgradeHouse, true, true, State::UpgradeHouse},
        {State::SelectGarden, true, true, State::SelectGarden},
        {State::OpenTasks, true, false, State::CollectTask},
        {State::SpeedUp, false, false, State::SpeedUp},
        {State::AfterTask, false, false, State::AfterTask},
        {State::RankPanel, false, false, State::RankPanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TutorialStateName(c.state));
        TearDown();
        SetUp();
        StartWith(WithTasks({StoredTask{T::buildHouse, 2, 0, 0}, StoredTask{T::upgradeHouse2, 1, 0, 0},
                             StoredTask{T::buildArea, 1, 0, 0}}));
        // The step is set directly, which spares playing the tutorial up to it.
        tutorial()->tutorialState = c.state;
        tasks()->ShowTasks();
        Wait(0.4f);
        EXPECT_EQ(Shows("TaskPanel"), c.opens);
        EXPECT_EQ(tutorial()->tutorialState, c.after);
        if (!c.opens) {
            // A refused opening must not leave the town marked as covered by a panel.
            EXPECT_FALSE(gc->panelIsActive);
            continue;
        }
        EXPECT_TRUE(gc->panelIsActive);
        EXPECT_FALSE(gc->processInput);
        // The press is accepted in every case that opened the list. Whether the list then closes
        // depends on the tutorial's step.
        EXPECT_TRUE(Press("tasks.close"));
        Wait(0.4f);
        EXPECT_EQ(Shows("TaskPanel"), !c.closes);
        // The town takes input again only where the list really closed.
        EXPECT_EQ(gc->processInput, c.closes);
    }
}

TEST_F(TasksTest, ATapBesideTheListClosesItUnlessARewardWaits) {
    StartWith(WithTasks({StoredTask{T::buildHouse, 2, 0, 0}, StoredTask{T::upgradeHouse2, 1, 0, 0},
                         StoredTask{T::buildArea, 1, 0, 0}}));
    gc->ShowTasksPanel();
    Wait(0.4f);
    ASSERT_TRUE(Press("tasks.background"));
    Wait(0.4f);
    EXPECT_FALSE(Shows("TaskPanel"));
    EXPECT_FALSE(gc->panelIsActive);
    EXPECT_TRUE(gc->processInput);
    EXPECT_FALSE(gc->isBlackPanelActive);
    // Completes the one upgrade asked for, so that a reward waits when the list opens again.
    tasks()->UpdateTasks(T::upgradeHouse2);
    gc->ShowTasksPanel();
    Wait(0.4f);
    EXPECT_FALSE(Press("tasks.background")) << "the reward is collected first";
    ASSERT_TRUE(Press("tasks.collect"));
    // With the reward collected, the background takes taps again at once, while the list is still
    // open.
    ASSERT_TRUE(Press("tasks.background"));
    Wait(0.4f);
    EXPECT_FALSE(Shows("TaskPanel"));
}

TEST_F(TasksTest, TheFirstTaskOfTheTutorialIsCollectedOnlyToMoveOn) {
    GameData d = WithTasks({StoredTask{T::buildHouse, 1, 1, 0}, StoredTask{T::upgradeHouse2, 1, 0, 0},
                            StoredTask{T::buildArea, 1, 0, 0}});
    d.tutorialFinished = false;
    // With one house built and its task completed, the tutorial resumes at the step that asks for
    // the list.
    d.tutorialStage = 2;
    StartWith(d);
    ASSERT_EQ(tutorial()->tutorialState, State::OpenTasks);
    ASSERT_TRUE(Press("bottom.tasks"));
    Wait(0.4f);
    ASSERT_EQ(tutorial()->tutorialState, State::CollectTask);
    EXPECT_FALSE(Press("tasks.background")) << "the guide waits for the collection";
    // The close button accepts the press, but the list stays open.
    EXPECT_TRUE(Press("tasks.close"));
    EXPECT_TRUE(Shows("TaskPanel"));
    EXPECT_FALSE(panel()->TasksButtonNotification->activeSelf()) << "no badge during the tutorial";
    const int32_t diamonds = gc->CurrentDiamonds();
    ASSERT_TRUE(Press("tasks.collect"));
    // Only the house task is complete, so a single reward of two diamonds is paid.
    EXPECT_EQ(gc->CurrentDiamonds(), diamonds + 2);
    EXPECT_EQ(tutorial()->tutorialState, State::AfterTask);
    EXPECT_EQ(SavedRecord().tutorialStage, 3);
    Wait(0.4f);
    EXPECT_FALSE(Shows("TaskPanel"));
    // One collected task of three opens no biome.
    EXPECT_EQ(gc->BiomesUnlocked(), 1);
}

TEST_F(TasksTest, TheThirdCompletedTaskHoldsTheTownAMoment) {
    StartWith(WithTasks({StoredTask{T::buildHouse, 1, 1, 0}, StoredTask{T::upgradeHouse2, 1, 1, 0},
                         StoredTask{T::buildArea, 1, 0, 0}}));
    tasks()->UpdateTasks(T::buildArea);
    // The town counts as covered by a panel although none is shown.
    EXPECT_TRUE(gc->panelIsActive);
    Wait(0.8f);
    EXPECT_TRUE(gc->panelIsActive);
    // The hold is still on after 0.8 seconds and gone after 1.0, so a change to its length beyond
    // these limits fails here.
    Wait(0.2f);
    EXPECT_FALSE(gc->panelIsActive) << "with nothing to show, the town is free again";
    EXPECT_FALSE(Shows("TaskPanel"));
    EXPECT_EQ(CollectText(), "COLLECT 6<sprite=3>");
}

TEST_F(TasksTest, InTheGardenStepTheThirdTaskLeadsToTheBiomeUnlock) {
    // The first task is already collected, the second is complete and the third is open.
    // Collecting the last two together therefore brings the count to three.
    GameData d = WithTasks({StoredTask{T::buildHouse, 1, 1, 1}, StoredTask{T::upgradeHouse2, 1, 1, 0},
                            StoredTask{T::buildArea, 1, 0, 0}});
    d.tutorialFinished = false;
    d.tutorialStage = 4;
    // A house at level 2 agrees with the two house tasks stored as done.
    d.houseLevels = {2};
    d.houseImgIndexes = {0};
    StartWith(d);
    tutorial()->tutorialState = State::SelectGarden;
    tasks()->UpdateTasks(T::buildArea);
    Wait(1.0f);
    // In this step the list opens by itself after the hold, whereas in free play the town is
    // simply released.
    ASSERT_TRUE(Shows("TaskPanel"));
    EXPECT_EQ(tutorial()->tutorialState, State::SelectGarden) << "the guide explains first";
    ASSERT_TRUE(Press("tutorial.next"));
    EXPECT_EQ(tutorial()->tutorialState, State::UnlockBiome);
    Wait(0.2f);
    EXPECT_TRUE(Usable("tasks.collect"));
    // The results of these two presses are left unchecked. What counts is that the list is still
    // there after the wait.
    Press("tasks.close");
    Press("tasks.background");
    Wait(0.4f);
    EXPECT_TRUE(Shows("TaskPanel")) << "the list stays until the biome opens";
    ASSERT_TRUE(Press("tasks.collect"));
    EXPECT_EQ(gc->BiomesUnlocked(), 2);
    EXPECT_EQ(tutorial()->lastStep(), "AfterUnlockBiome") << "the step after the unlock";
    // The save has moved on from stage 4 to 6, so a restart from here would not repeat the unlock.
    EXPECT_EQ(SavedRecord().tutorialStage, 6);
    Wait(0.4f);
    EXPECT_FALSE(Shows("TaskPanel"));
    // The naming step comes a little after the list has gone, so it needs a wait of its own.
    Wait(1.2f);
    EXPECT_EQ(tutorial()->tutorialState, State::NameCity) << "the naming follows";
}

}  // namespace
