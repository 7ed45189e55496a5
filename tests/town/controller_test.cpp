/*
 * Drives the whole town scene through a test engine and checks what the controller does with the
 * player's record. A test usually writes a save, loads the town, lets time pass in frames, then
 * compares the live record, the one read back from disk and the state of the scene. The order
 * matters: the save must exist before the load, and the controller and its parts are reached only
 * after it. Time away is simulated by backdating fields of the record or by advancing the clock.
 * Where saves themselves are tested, a hook on the file writer counts finished writes in a global
 * that is reset before the hook goes in.
 */
#include <gtest/gtest.h>

#include <functional>

#include "minigames/level_controler.h"
#include "minigames/puzzle_controler.h"
#include "platform/engine/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "support/build_puzzle_player.h"
#include "town/biome.h"
#include "town/biome_generator.h"
#include "town/house_slot.h"
#include "town/input_manager.h"
#include "town/lock.h"
#include "town/popup_manager.h"
#include "town/save_system.h"
#include "town/special_house_slot.h"
#include "town_features/daily_reward.h"
#include "town_scene_fixture.h"
#include "tutorials/tutorial.h"

using namespace town_test;
using brindle::DateTime;

namespace {

class ControllerTest : public TownSceneTest {
protected:
    Tutorial* tutorial() { return gc->tutorial.get(); }
    // Both indexes count from zero and are not checked here, so the caller must name a plot that
    // exists in a loaded town.
    HouseSlot* Slot(int biome, int i) {
        return gc->biomes[static_cast<size_t>(biome)]->houses[static_cast<size_t>(i)].get();
    }
};

TEST_F(ControllerTest, NewPlayerGetsAFreshRecordAndTheTutorial) {
    // Cleared before the load, so the search of the log further down can only match a line this
    // load wrote.
    brindle::Log::ClearCapture();
    LoadTown();
    EXPECT_EQ(tutorial()->lastStep(), "StartTutorial");
    const GameData& d = gc->gameData;
    EXPECT_EQ(d.gold, static_cast<float>(assets->economy.startingGold));
    EXPECT_EQ(d.language, brindle::Localization::Instance().currentLanguage());
    // A new player's last reward is dated one day back, 86400 s, with a second of slack for the
    // time between the load and this check.
    EXPECT_NEAR(DateTime::Now().SecondsSince(d.lastDailyReward), 86400.0, 1.0);
    // The size is asserted first because the loop below would pass without checking anything on an
    // empty collection.
    ASSERT_EQ(d.vadezizuzuCollection.size(), 27u);
    for (const auto& row : d.vadezizuzuCollection) EXPECT_EQ(row, std::vector<int32_t>(4, 0));
    EXPECT_TRUE(d.tasksGenerated);
    EXPECT_FALSE(gc->mowingElement->activeSelf());
    // The first run's migration found the fresh record's 19 encyclopedia rows old; the file it
    // wrote was then set aside for the new player's record, which the first change will save.
    EXPECT_TRUE(brindle::Log::Contains("STARY SAVE!"));
    // This call comes between frames, so the record is written at once and the file can be looked
    // for on the next line.
    gc->SaveGame();
    EXPECT_TRUE(brindle::AtomicFile::Exists(brindle::PersistentData::Combine("BrindleSave.bsv")));
}

TEST_F(ControllerTest, InterruptedTutorialResumesHalfASecondLater) {
    // Stage 4 with one level 2 house stands for a player who left in the middle of the tutorial.
    // The collection already has its 27 rows of four.
    GameData d = Fresh();
    d.tutorialStage = 4;
    d.tasksGenerated = true;
    d.houseLevels = {2};
    d.houseImgIndexes = {0};
    d.vadezizuzuCollection.assign(27, std::vector<int32_t>(4, 0));
    WriteSave(d);
    LoadTown();
    EXPECT_EQ(Slot(0, 0)->level, 2);
    // The two waits bracket the half second: after 0.4 s the step must not have started, after 0.4
    // + 0.15 = 0.55 s it must have.
    Wait(0.4f);
    EXPECT_NE(tutorial()->lastStep(), "StartBuildGardenInfo");
    Wait(0.15f);
    EXPECT_EQ(tutorial()->lastStep(), "StartBuildGardenInfo");
    EXPECT_FALSE(gc->mowingElement->activeSelf());
}

// The cases lie half an hour either side of a day: 23.5 h is 84600 s and 24.5 h is 88200 s,
// against 86400 s.
TEST_F(ControllerTest, DailyRewardIsOfferedOnlyAfterAWholeDay) {
    struct Case {
        double hoursSinceReward;
        bool offered;
    };
    for (Case c : {Case{23.5, false}, Case{24.5, true}}) {
        // The framework has already run SetUp once, so each pass closes that round and opens a new
        // one. The last round is left open for the framework's own TearDown.
        TearDown();
        SetUp();
        GameData d = Finished(DateTime::Now());
        d.lastDailyReward = DateTime::Now().AddSeconds(-c.hoursSinceReward * 3600);
        WriteSave(d);
        LoadTown();
        auto* reward = gc->dailyReward.get();
        EXPECT_EQ(reward->active, c.offered) << c.hoursSinceReward << " h";
        // Checked in both cases, so a missing offer cannot be put down to a tutorial that was
        // still running.
        EXPECT_EQ(tutorial()->lastStep(), "TutorialDoneAlready");
    }
}

TEST_F(ControllerTest, ALongFrameAddsExactlyOneTick) {
    GameData d = Finished(DateTime::Now());
    d.houseLevels = {1, 1, 2};  // 3 + 3 + 6 citizens with the shipped data
    d.gold = 0;
    WriteSave(d);
    LoadTown();
    // One tick is one second's share of the income per minute: 12 citizens give 12 / 60 = 0.2 of
    // the rate per citizen.
    const float perTick =
        static_cast<float>(gc->Population()) / 60.0f * assets->economy.moneyPerMinutePerCitizen;
    ASSERT_GT(perTick, 0);
    // Read after the load, so anything the start itself paid stays out of the comparison.
    float before = gc->gameData.gold;
    // A frame of 2.5 s pays one tick, not two. Were the other 1.5 s carried over, the 0.5 s frame
    // that follows would pay again, and the second check would fail.
    Frame(2.5f);
    EXPECT_FLOAT_EQ(gc->gameData.gold, before + perTick);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(gc->gameData.gold, before + perTick) << "the rest of the long frame was dropped";
}

TEST_F(ControllerTest, OfflineIncomeIsCappedAndKeepsTheBonus) {
    struct Case {
        double minutesAway;
        float gold;
        int32_t bonus;
        const char* what;
    };
    // The gold and the bonus go into the record as separate fields; after the load the live gold
    // is expected to hold both.
    const Case cases[] = {
        {10, 10, 0, "a short absence pays its minutes"},
        {100000, 10, 0, "a long absence stops at the cap"},
        {100000, 50, 30, "the bonus stays above the cap"},
        {-600, 40, 0, "a clock set back takes nothing away"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        // Minutes away are subtracted, so -600 puts the last save ten hours in the future, as
        // after a clock set back.
        GameData d = Finished(DateTime::Now().AddSeconds(-c.minutesAway * 60));
        d.houseLevels = {1, 2};
        d.gold = c.gold;
        d.bonusGold = c.bonus;
        WriteSave(d);
        LoadTown();
        float cap = static_cast<float>(gc->MaxGold());
        // Negative time counts as none, so the case with the clock set back expects its 40 coins
        // unchanged.
        double minutes = std::max(0.0, c.minutesAway);
        // The cap is applied before the bonus is added. With 50 coins, a bonus of 30 and an
        // absence long enough to fill the bank, the result is the cap plus 30, not the cap.
        float expected =
            std::min(cap, c.gold + static_cast<float>(minutes * gc->Population() *
                                                      assets->economy.moneyPerMinutePerCitizen)) +
            c.bonus;
        EXPECT_NEAR(gc->gameData.gold, expected, 0.01) << c.what;
    }
}

TEST_F(ControllerTest, OfflineIncomeIsSavedAsSoonAsItIsPaid) {
    GameData d = Finished(DateTime::Now().AddSeconds(-10 * 60));
    d.houseLevels = {1, 2};
    d.gold = 10;
    WriteSave(d);
    LoadTown();
    const float paid = gc->gameData.gold;
    ASSERT_GT(paid, 100.0f) << "ten minutes of nine citizens";
    // The player quits at once, before any build, task or ranking saves.
    EXPECT_NEAR(SavedRecord().gold, paid, 0.01);
    // Restarts the game without writing a new record, so the second load begins from what the
    // first one left on disk. The new engine needs the town's scenes registered again before it
    // can load them.
    engine.reset();
    NewEngine();
    town::RegisterTownScenes(engine->scenes(), assets, TownSettings{});
    LoadTown();
    EXPECT_NEAR(gc->gameData.gold, paid, 0.1) << "kept, and not paid a second time";
}

// Kept outside the fixture because the hook is a free function. It only ever grows, so a test sets
// it to zero before each stretch it counts.
int g_saveWrites = 0;
void CountSaveWrites(brindle::AtomicFile::Step step, const std::string& temp) {
    // Only the rename of the record's own temporary file counts. A write goes through several
    // steps and other files may be written too, so counting every call would give more than one
    // per save.
    if (step == brindle::AtomicFile::Step::Rename && temp.find(".BrindleSave.bsv.tmp-") != std::string::npos)
        ++g_saveWrites;
}

// What the record's writers run in one frame is written once, at the end of that frame; a
// write asked for between frames (a test, the driver's set) has no frame to wait for.
TEST_F(ControllerTest, ChangesOfAFrameAreSavedOnceAtItsEnd) {
    WriteSave(Finished(DateTime::Now()));
    LoadTown();
    // Lets the saves that belong to the start pass before the counting begins.
    Wait(1.0f);
    struct Writer : public brindle::Component {
        // Runs its function from inside the engine's update, which is what makes the saves count
        // as asked for within a frame. The function is dropped after one run, so later frames
        // change nothing.
        std::function<void()> write;
        void Update() override {
            if (write) write();
            write = nullptr;
        }
    };
    auto* writer = brindle::Node::Create("Writer")->AddComponent<Writer>();
    struct Case {
        const char* name;
        bool inFrame;
        int writes;
    };
    // The same changes ask for ten saves in the loop and one more through the music switch: 11
    // writes between frames, but one when a frame collects them.
    for (const Case& c : {Case{"inside a frame", true, 1}, Case{"between frames", false, 11}}) {
        SCOPED_TRACE(c.name);
        // Worked out anew for each case, so the saved values differ from those the previous case
        // left and an old record cannot pass the check.
        const int32_t diamonds = gc->gameData.diamonds + 5;
        const bool music = !gc->gameData.music;
        auto changes = [this, diamonds] {
            gc->gameData.diamonds = diamonds;
            for (int i = 0; i < 10; ++i) gc->SaveGame();
            gc->ToggleMusic();
        };
        g_saveWrites = 0;
        brindle::AtomicFile::SetStepHookForTesting(CountSaveWrites);
        if (c.inFrame) {
            writer->write = changes;
            Frame();
        } else {
            changes();
        }
        brindle::AtomicFile::SetStepHookForTesting(nullptr);
        EXPECT_EQ(g_saveWrites, c.writes);
        const GameData saved = SavedRecord();
        EXPECT_EQ(saved.diamonds, diamonds);
        EXPECT_EQ(saved.music, music);
    }
}

// A returning player's start writes the record once: the offline income, the tasks and the
// ranking it sets up; showing the tasks again moments later stores nothing new.
TEST_F(ControllerTest, AReturningTownIsSavedOnceInItsFirstSeconds) {
    GameData d = Finished(DateTime::Now().AddSeconds(-10 * 60));
    d.houseLevels = {1, 2};
    d.gold = 10;
    WriteSave(d);
    // Counting starts before the load, because the write under test belongs to the start.
    g_saveWrites = 0;
    brindle::AtomicFile::SetStepHookForTesting(CountSaveWrites);
    LoadTown();
    const float paid = gc->gameData.gold;
    Wait(5.0f);
    brindle::AtomicFile::SetStepHookForTesting(nullptr);
    EXPECT_EQ(g_saveWrites, 1);
    const GameData saved = SavedRecord();
    // Gold goes on ticking during the five seconds, yet the saved amount still matches the one
    // read right after the load, since the only write came at the start.
    EXPECT_NEAR(saved.gold, paid, 0.01) << "the time away is paid and kept";
    EXPECT_GT(saved.gold, 10.0f);
    EXPECT_EQ(saved.task1Type, gc->gameData.task1Type);
    EXPECT_EQ(saved.task1Data, gc->gameData.task1Data);
    EXPECT_EQ(saved.task2Type, gc->gameData.task2Type);
    EXPECT_EQ(saved.task2Data, gc->gameData.task2Data);
    EXPECT_EQ(saved.task3Type, gc->gameData.task3Type);
    EXPECT_EQ(saved.task3Data, gc->gameData.task3Data);
    EXPECT_EQ(saved.rankRows, gc->gameData.rankRows);

    // Back from an hour in the background, the same check still saves: it stamps the time of
    // return, from which the next start counts offline income.
    engine->SendPause(true);
    // The hour passes between the pause and the focus, so no frame runs during it.
    clock->Advance(3600);
    const DateTime back = DateTime::Now();
    g_saveWrites = 0;
    brindle::AtomicFile::SetStepHookForTesting(CountSaveWrites);
    engine->SendFocus(true);
    Wait(1.0f);
    brindle::AtomicFile::SetStepHookForTesting(nullptr);
    EXPECT_EQ(g_saveWrites, 1);
    // The stamp falls about half a second after the return, inside the one second waited, and not
    // at the moment of focus.
    EXPECT_NEAR(SavedRecord().lastSaveTime.SecondsSince(back), 0.5, 0.1);
}

TEST_F(ControllerTest, FocusAfterPauseRestoresTheTownUnlessAnAdvertPlays) {
    WriteSave(Finished(DateTime::Now()));
    LoadTown();
    engine->SendFocus(true);
    EXPECT_FALSE(gc->isPause) << "focus without a pause does nothing";
    engine->SendPause(true);
    EXPECT_TRUE(gc->isPause);
    gc->adIsPlaying = true;
    engine->SendFocus(true);
    EXPECT_TRUE(gc->isPause) << "an advert on screen keeps the pause";
    gc->adIsPlaying = false;
    // No new pause is sent before this focus: the one held back by the advert is still in force,
    // and this ends it.
    engine->SendFocus(true);
    EXPECT_FALSE(gc->isPause);
}

TEST_F(ControllerTest, BackdropNeverOutlivesThePanels) {
    WriteSave(Finished(DateTime::Now()));
    LoadTown();
    gc->panelIsActive = true;
    gc->ShowBlackPanel();
    Frame();
    EXPECT_TRUE(gc->isBlackPanelActive);
    EXPECT_FALSE(gc->processInput);
    // Only the flag is cleared and nothing hides the backdrop directly, so it is the next frame
    // that must remove it and give the input back.
    gc->panelIsActive = false;
    Frame();
    EXPECT_FALSE(gc->isBlackPanelActive);
    EXPECT_TRUE(gc->processInput);
}

TEST_F(ControllerTest, MinigameSceneRunsBehindTheFadeAndHandsBack) {
    WriteSave(Finished(DateTime::Now()));
    LoadTown();
    HouseSlot* slot = Slot(0, 0);
    int32_t played = gc->gameData.miniGamesPlayed;
    gc->LoadBuildMinigame(*slot, 2);
    EXPECT_FALSE(gc->processInput);
    EXPECT_TRUE(gc->panelIsActive);
    Wait(1.0f);
    auto& scenes = engine->scenes();
    ASSERT_NE(scenes.GetSceneByBuildIndex(2), nullptr);
    EXPECT_FALSE(gc->cityObject->activeSelf()) << "the town is hidden while the puzzle runs";
    EXPECT_FALSE(gc->cameraObject->activeSelf());
    auto* puzzle = brindle::FindObjectOfType<PuzzleControler>();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_TRUE(puzzle->completedCallback);
    EXPECT_EQ(puzzle->spriteIndex, 2);
    EXPECT_EQ(puzzle->biome(), slot->biome);

    // The solver is given a way to run frames, because the puzzle only reacts to input as the
    // engine advances.
    ASSERT_TRUE(brindle::testing::SolveBuildPuzzle(*input, [this] { Frame(); }));
    // The celebration, then the fade.
    Wait(PuzzleControler::kBeforeAnimation + PuzzleControler::kBeforeJump +
         PuzzleControler::kBeforeParticles + PuzzleControler::kBeforeHandBack + 1.5f);
    EXPECT_EQ(scenes.GetSceneByBuildIndex(2), nullptr) << "the puzzle scene is unloaded";
    EXPECT_TRUE(gc->cityObject->activeSelf());
    EXPECT_TRUE(gc->cameraObject->activeSelf());
    EXPECT_EQ(gc->gameData.miniGamesPlayed, played + 1);
    EXPECT_FALSE(gc->minigameRunning());
    EXPECT_FALSE(gc->panelIsActive);
    EXPECT_TRUE(gc->processInput);
}

// The parts that call the controller are handed it by the scene; alone they never make one.
TEST_F(ControllerTest, TheTownsPartsAloneNeverMakeAController) {
    brindle::Node* section = brindle::Node::Create("Section");
    auto* biome = section->AddComponent<Biome>();
    auto* slot = brindle::Node::Create("Plot", section)->AddComponent<HouseSlot>();
    biome->houses.emplace_back(slot);
    biome->specialHouse = brindle::Node::Create("Special", section)->AddComponent<SpecialHouseSlot>();
    auto* lock = brindle::Node::Create("Lock")->AddComponent<Lock>();
    Frame();
    // One level and one image index match the single plot made above. This call and those after it
    // run with no controller to reach.
    biome->SetupHouses({1}, {0}, 0, {});
    lock->SetCanUnlockNew();
    slot->UpdateTasks();
    EXPECT_FALSE(slot->ShowSpeedUpPanel());
    slot->FinishBuilding();
    Frame();
    EXPECT_EQ(GameControler::Find(), nullptr);
    // Looks through the objects as well, so a controller that was made but that Find does not
    // report would still be caught.
    EXPECT_TRUE(brindle::FindObjectsOfType<GameControler>(true).empty());
}

TEST_F(ControllerTest, TheSceneHandsItsControllerToThePartsThatCallIt) {
    LoadTown();
    for (const auto& b : gc->biomes) {
        ASSERT_NE(b.get(), nullptr);
        EXPECT_EQ(b->controller.get(), gc);
        for (const auto& h : b->houses) EXPECT_EQ(h->controller.get(), gc) << h->generalIndex;
        EXPECT_EQ(b->specialHouse->controller.get(), gc);
    }
    EXPECT_EQ(gc->lockPanel->controller.get(), gc);
    EXPECT_EQ(gc->inputMgr->controller.get(), gc);
    EXPECT_EQ(gc->tutorial->controller.get(), gc);
    EXPECT_EQ(gc->biomeGenerator->controller.get(), gc);
    EXPECT_EQ(GameControler::Find(), gc);
}

// The mowing game leaves processInput to the backdrop's per-frame check, which hands the town its
// taps back while the game fades in (found by the driver's monkey: the bank's panel stayed open
// over the mowing game, and the bank it sold never showed its new level). A tap on the bank, a
// plot, a landmark or the lock then opens nothing until the game has handed back.
TEST_F(ControllerTest, TheTownOpensNothingWhileAMinigameLoadsOrShows) {
    GameData d = Finished(DateTime::Now());
    d.diamonds = 40;
    WriteSave(d);
    LoadTown();
    gc->LoadMowingScene();  // what the offer's play button does
    Frame();
    gc->popupManager->HideAllPanels();  // what a tab pressed as the game starts does
    Frame();
    // Asserted because the taps below prove nothing while the input is still held back: they would
    // be refused for another reason.
    ASSERT_TRUE(gc->processInput) << "the per-frame check gave the town its input back";
    // Calls the handlers directly and leaves 0.4 s for a panel to open, so one that appears late
    // is caught too.
    auto tapEverything = [&] {
        gc->ProcessBankClick();
        gc->ProcessHouseClick(*Slot(0, 1));
        gc->ProcessSpecialHouseClick(*gc->biomes[0]->specialHouse);
        gc->ProcessLockClick();
        Wait(0.4f);
        for (const char* panel : {"BankPanel", "BuildPanel", "SpecialHousePanel", "TaskPanel"})
            EXPECT_FALSE(Shows(panel)) << panel << " opened over the minigame";
    };
    tapEverything();  // fading in
    Wait(1.0f);
    ASSERT_NE(engine->scenes().GetSceneByBuildIndex(4), nullptr);
    // Set by hand so that a blocked input cannot be what keeps the panels shut the second time.
    gc->processInput = true;
    tapEverything();  // on screen

    // Mow the lawn's last tile, then claim.
    auto* lawn = brindle::FindObjectOfType<LevelControler>();
    ASSERT_NE(lawn, nullptr);
    // Puts the goal one step ahead of the progress, so the single collect below finishes the
    // level.
    lawn->goal = lawn->progress + 1;
    lawn->CollectGrass({});
    Wait(2.2f);
    ASSERT_TRUE(Press("mowing.claim"));
    Wait(3.5f);
    ASSERT_FALSE(gc->minigameRunning());
    // The same tap that was refused twice must work now, which shows the refusals came from the
    // minigame and not from a tap that never works.
    gc->ProcessBankClick();
    Wait(0.4f);
    EXPECT_TRUE(Shows("BankPanel")) << "the town takes its taps again once the game has handed back";
}

}  // namespace
