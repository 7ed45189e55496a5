// A new player's tutorial through the real town, tap by tap: the first house through its build
// scene, the speed-up, the first task, the upgrade, the garden, the second biome, the town's
// name and the ranking, up to the daily reward that ends it; every checkpoint is written at its
// step and every step reports what it should.
#include <algorithm>

#include "tutorial_fixture.h"

using namespace tutorial_test;
using brindle::Localization;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class TutorialPlayTest : public TutorialTest {};

// One continuous run: each block relies on the state, the coins and the checkpoint that the block
// before it left, so steps cannot be reordered or taken out alone. Most presses are ASSERTs
// because nothing after a failed one would mean anything.
TEST_F(TutorialPlayTest, ANewPlayerIsGuidedFromTheFirstTapToTheDailyReward) {
    StartNewPlayer();
    ASSERT_EQ(t()->tutorialState, State::Start);
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"First_Open"}));
    for (brindle::Node* lock :
         {t()->vadezizuzuLock.get(), t()->questsLock.get(), t()->townLock.get(), t()->shopLock.get()})
        EXPECT_TRUE(lock && lock->activeSelf()) << "every tab is locked at first";
    EXPECT_FALSE(Usable("bottom.tasks"));
    // Long enough for the guide to rise and her bubble to grow to full size, which GirlUp and
    // BubbleShown both demand.
    Wait(3.5f);
    EXPECT_TRUE(GirlUp());
    EXPECT_TRUE(BubbleShown());
    EXPECT_EQ(Words(), Localization::Instance().Get("TUTORIAL 1"));
    // A lookup that handed back its own key would pass the comparison above as well; this rules
    // that out.
    EXPECT_NE(Words(), "TUTORIAL 1") << "the dialog has its text";

    // 1 -> 2: the next button; the hand shows the first plot.
    ASSERT_TRUE(Press("tutorial.next"));
    EXPECT_EQ(t()->tutorialState, State::StartBuildHouse);
    EXPECT_EQ(Words(), Says(State::StartBuildHouse));
    EXPECT_FALSE(t()->nextShown());
    Wait(0.2f);
    EXPECT_TRUE(Seen(t()->hand.get()));

    // The first house: its offer, its price, its puzzle; then the hint to speed it up.
    TapPlot(1);
    // The wrong plot is tapped first, while no popup is up. After plot 0 has opened its offer,
    // AnyPopupOpen could no longer tell a refusal from an answer.
    EXPECT_FALSE(TownPanel::AnyPopupOpen()) << "only the first plot answers now";
    TapPlot(0);
    ASSERT_TRUE(Shows("BuildPanel"));
    EXPECT_EQ(Words(), Says(State::SelectHouse));
    EXPECT_TRUE(Seen(t()->hand.get())) << "the hand shows the house to choose";
    EXPECT_FALSE(Usable("build.house.1"));
    ASSERT_TRUE(Press("build.house.0"));
    EXPECT_EQ(t()->tutorialState, State::SelectHouse);
    // Choosing the house stores nothing yet. The checkpoint moves to 1 only after the puzzle, when
    // the timed build starts, so the two reads of the stored stage stand on either side of
    // PlayMinigame.
    EXPECT_EQ(StoredStage(), 0);
    PlayMinigame();
    EXPECT_EQ(t()->tutorialState, State::SpeedUp);
    EXPECT_EQ(StoredStage(), 1) << "checkpoint 1 as the timed build starts";
    EXPECT_TRUE(Plot(0)->duringWork);
    EXPECT_EQ(Words(), Says(State::SpeedUp));

    // The speed-up; the house finishes, and the guide leads to the tasks.
    SpeedUp(0);
    // SpeedUp has paid for the rest of the timer, so level, state and checkpoint must all have
    // moved on without further waiting.
    EXPECT_EQ(Plot(0)->level, 1);
    EXPECT_EQ(t()->tutorialState, State::OpenTasks);
    EXPECT_EQ(StoredStage(), 2);
    EXPECT_FALSE(t()->questsLock->activeSelf()) << "the tasks tab opens";
    // Exactly one line: a second would mean that the step was reported twice.
    EXPECT_EQ(LogLines("first house"), 1);
    Wait(0.6f);
    EXPECT_TRUE(Seen(t()->questHand.get()));
    ASSERT_TRUE(Press("bottom.tasks"));
    EXPECT_EQ(t()->tutorialState, State::CollectTask);
    EXPECT_FALSE(Seen(t()->questHand.get()));
    Wait(0.4f);
    ASSERT_TRUE(Press("tasks.collect"));
    EXPECT_EQ(t()->tutorialState, State::AfterTask);
    EXPECT_EQ(StoredStage(), 3);

    // The upgrade: its offer, its packing puzzle, its speed-up.
    Wait(1.6f);
    EXPECT_EQ(Words(), Says(State::AfterTask));
    TapPlot(0);
    ASSERT_TRUE(Shows("UpgradePanelNew"));
    // Opening the offer is enough to move the state and store checkpoint 4; nothing has been
    // bought yet.
    EXPECT_EQ(t()->tutorialState, State::UpgradeHouse);
    EXPECT_EQ(StoredStage(), 4);
    ASSERT_TRUE(Press("upgrade.buy"));
    PlayMinigame();
    // Looked at before SpeedUp, whose tap on the plot replaces this hint with the offer.
    EXPECT_TRUE(Seen(t()->speedUpHand.get())) << "the hand shows the house being upgraded";
    SpeedUp(0);
    EXPECT_EQ(Plot(0)->level, 2);
    EXPECT_EQ(t()->tutorialState, State::StartBuildGarden);
    EXPECT_EQ(Words(), Says(State::StartBuildGarden));

    // The garden on the second plot, once its coins are earned.
    ASSERT_TRUE(WaitUntil([this] { return gc->CurrentGold() >= 40; }, 120, kLongFrame));
    Wait(0.5f);
    TapPlot(1);
    ASSERT_TRUE(Shows("BuildPanel"));
    EXPECT_EQ(t()->tutorialState, State::SelectGarden);
    EXPECT_EQ(Words(), Says(State::SelectGarden));
    ASSERT_TRUE(Press("build.gardens"));
    EXPECT_TRUE(t()->gardenTabSwitched);
    Wait(0.3f);
    ASSERT_TRUE(Press("build.area.0"));
    EXPECT_TRUE(t()->gardenBuildWindowClosed);
    // The garden's checkpoint is stored on choosing it. No minigame comes in between, so the test
    // goes straight on to the speed-up.
    EXPECT_EQ(StoredStage(), 5);
    Wait(0.5f);
    SpeedUp(1);

    // The third task opens the list for the second biome.
    ASSERT_TRUE(WaitUntil([] { return Shows("TaskPanel"); }, 3));
    Wait(0.6f);
    EXPECT_EQ(LogLines("first garden"), 1);
    // The words run ahead of the state: the guide already speaks the UnlockBiome text, but the
    // state changes only with the next button.
    EXPECT_EQ(Words(), Says(State::UnlockBiome));
    EXPECT_TRUE(t()->nextShown());
    ASSERT_TRUE(Press("tutorial.next"));
    EXPECT_EQ(t()->tutorialState, State::UnlockBiome);
    ASSERT_TRUE(Press("tasks.collect"));
    EXPECT_EQ(gc->BiomesUnlocked(), 2);
    EXPECT_EQ(StoredStage(), 6);
    EXPECT_EQ(LogLines("summer biome"), 1);

    // The name: offered, confirmed, shown; then the ranking.
    Wait(1.7f);
    ASSERT_EQ(t()->tutorialState, State::NameCity);
    ASSERT_TRUE(t()->nameCityPanel->activeSelf());
    // Any of three names may be offered, so the one shown is kept and compared with the town, the
    // record and the guide's words below. Each of the three is ten characters long, just within
    // the field's limit.
    const std::string offered = t()->nameInput->text();
    EXPECT_TRUE(offered == "SunnyVille" || offered == "Iris Creek" || offered == "Rose Haven") << offered;
    EXPECT_TRUE(t()->nameInput->isFocused());
    EXPECT_FALSE(gc->processInput) << "the town waits for its name";
    ASSERT_TRUE(Press("tutorial.name.ok"));
    EXPECT_EQ(gc->CityName(), offered);
    EXPECT_EQ(SavedRecord().cityname, offered);
    EXPECT_EQ(StoredStage(), 7);
    EXPECT_EQ(t()->tutorialState, State::RankPanel);
    EXPECT_FALSE(t()->nameCityPanel->activeSelf());
    EXPECT_NE(Words().find(offered), std::string::npos) << "the guide names the town";
    Wait(0.6f);
    EXPECT_TRUE(Seen(t()->rankHand.get()));
    ASSERT_TRUE(Press("top.rank"));
    Wait(0.4f);
    // Opening the ranking runs a step of its own without storing a checkpoint. The stage stays 7
    // until the panel is left, so a restart in between resumes at the ranking step.
    EXPECT_EQ(t()->lastStep(), "AfterOpeningRankPanel");
    EXPECT_TRUE(gc->blockBottomPanel);
    EXPECT_TRUE(Seen(t()->handRank.get())) << "the hand shows the way out";
    EXPECT_EQ(StoredStage(), 7);
    ASSERT_TRUE(Press("rank.exit"));
    Wait(0.3f);
    EXPECT_EQ(t()->tutorialState, State::Ending);
    EXPECT_EQ(StoredStage(), 8) << "checkpoint 8 once the ranking is left";
    EXPECT_NE(Words().find(offered), std::string::npos);

    // The last next opens the daily reward; collecting it ends the tutorial.
    ASSERT_TRUE(Press("tutorial.next"));
    Wait(0.6f);
    ASSERT_TRUE(Shows("DailyReward")) << "the daily reward opens";
    EXPECT_FALSE(t()->nextButtonActive);
    EXPECT_EQ(t()->tutorialState, State::Ending);
    // Opening the reward does not finish the tutorial; the state stays at Ending until the reward
    // has been collected.
    EXPECT_FALSE(gc->TutorialFinished());
    EXPECT_FALSE(Usable("daily.close")) << "the guide waits for the reward to be collected";
    // Called directly, past the disabled button, to show that the panel itself refuses to close
    // while the reward is unclaimed.
    gc->dailyReward->Close();
    Wait(0.4f);
    EXPECT_TRUE(Shows("DailyReward")) << "nor does anything else close it unclaimed";
    // Read just before collecting, so that coins earned earlier in the run do not count as the
    // reward.
    const float goldBefore = gc->CurrentGold();
    ASSERT_TRUE(Press("daily.collect"));
    Wait(0.6f);
    EXPECT_FALSE(Shows("DailyRewardAdDouble")) << "no doubling offer during the tutorial";
    EXPECT_FALSE(Shows("DailyReward"));
    EXPECT_EQ(SavedRecord().dailyRewardCount, 1);
    EXPECT_GT(gc->CurrentGold(), goldBefore) << "the first day's coins are credited at once";
    EXPECT_EQ(t()->tutorialState, State::Done);
    EXPECT_TRUE(SavedRecord().tutorialFinished);
    for (brindle::Node* lock :
         {t()->vadezizuzuLock.get(), t()->questsLock.get(), t()->townLock.get(), t()->shopLock.get()})
        EXPECT_FALSE(lock->activeSelf());
    EXPECT_TRUE(Usable("bottom.gift"));
    EXPECT_EQ(gc->ConversionValue(), 3);

    // The list holds 17 names, First_Open and then Tutorial_1 to Tutorial_16. Comparing whole
    // vectors catches a missing event, a repeated one and a wrong order alike.
    std::vector<std::string> expected{"First_Open"};
    for (int n = 1; n <= 16; ++n) expected.push_back("Tutorial_" + std::to_string(n));
    EXPECT_EQ(TutorialEvents(), expected) << "each step's event once, in order";
}

// Done is called directly from checkpoint 8, which leaves the daily reward out and tests only what
// follows the end.
TEST_F(TutorialPlayTest, TheEndHidesTheGuideAndPointsAtAHouseUnlessOneWasTapped) {
    for (bool tapFirst : {false, true}) {
        SCOPED_TRACE(tapFirst ? "a house tapped first" : "no tap");
        TearDown();
        SetUp();
        StartAtCheckpoint(Fresh(), 8);
        Wait(0.6f);
        ASSERT_EQ(t()->tutorialState, State::Ending);
        t()->Done();
        // The tap falls before the hint has come up, so it must cancel a hand that is still
        // pending, not hide a visible one.
        if (tapFirst) TapPlot(3);
        Wait(0.6f);
        EXPECT_EQ(t()->handIsShowing, !tapFirst);
        EXPECT_EQ(Seen(t()->handOnHouse.get()), !tapFirst);
        Wait(0.6f);
        EXPECT_FALSE(t()->girl->activeSelf()) << "the guide has gone";
        if (!tapFirst) {
            TapGrass();
            EXPECT_FALSE(Seen(t()->handOnHouse.get())) << "any tap puts the hint away";
        }
        // A second call must leave the conversion value at 3.
        t()->Done();
        EXPECT_EQ(gc->ConversionValue(), 3) << "finishing is counted once";
    }
}

TEST_F(TutorialPlayTest, ARewardThatIsNotDueStillEndsTheTutorial) {
    GameData d = Fresh();
    // With the last reward stamped as now, none is due. The next button then has to finish the
    // tutorial itself, or the player would wait for a panel that never opens.
    d.lastDailyReward = brindle::DateTime::Now();  // the clock was set back
    StartAtCheckpoint(d, 8);
    Wait(0.6f);
    ASSERT_TRUE(Press("tutorial.next"));
    Wait(0.6f);
    EXPECT_FALSE(Shows("DailyReward"));
    EXPECT_EQ(t()->tutorialState, State::Done);
    EXPECT_TRUE(SavedRecord().tutorialFinished);
}

TEST_F(TutorialPlayTest, TheNameCanBeTypedAndIsShownAsWritten) {
    StartAtCheckpoint(Fresh(), 6);
    Wait(2.2f);
    ASSERT_EQ(t()->tutorialState, State::NameCity);
    brindle::InputField* in = t()->nameInput.get();
    while (!in->text().empty()) in->Backspace();
    EXPECT_FALSE(Usable("tutorial.name.ok")) << "an empty name cannot be confirmed";
    // Three blanks, two of them ideographic: a check that knew only the ASCII space would accept
    // this as a name.
    in->Append("\u3000 \u3000");
    EXPECT_FALSE(Usable("tutorial.name.ok")) << "nor one of blanks, the ideographic space too";
    while (!in->text().empty()) in->Backspace();
    in->Append("   ");
    EXPECT_FALSE(Usable("tutorial.name.ok"));
    // Tries the press as well as the button's state, so a blank name cannot get through either
    // way.
    EXPECT_FALSE(Press("tutorial.name.ok"));
    // A typed name is taken as it reads: no tag in it changes what the guide says.
    in->Append("<b>Zoo</b>");
    // The three blanks typed before still count towards the limit: 3 + 7 = 10, so the text is cut
    // after the second "<" and "/b>" is lost.
    EXPECT_EQ(in->text(), "   <b>Zoo<") << "ten characters";
    ASSERT_TRUE(Press("tutorial.name.ok"));
    // Blanks are trimmed on confirming, not while typing; the angle brackets stay in the stored
    // name.
    EXPECT_EQ(gc->CityName(), "<b>Zoo<") << "without its blanks";
    EXPECT_NE(Words().find("\u2039b\u203aZoo\u2039"), std::string::npos) << Words();
}

}  // namespace
