// The bars and the panels they open: the bottom menu's tabs and the gift, the options with their
// switches and the language carousel, the vault, the level-up and league reward panels.
#include <gtest/gtest.h>

#include <algorithm>

#include "panels_fixture.h"
#include "platform/input/input.h"
#include "platform/ui/carousel.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_transform.h"
#include "town/panels/gift_panel.h"
#include "town/panels/language_panel.h"
#include "town/panels/level_up_panel.h"
#include "town/panels/options_panel.h"
#include "town/panels/panel_kit.h"
#include "town/panels/reward_panel.h"
#include "town/panels/vault.h"
#include "town_features/task_type.h"

using namespace panels_test;

namespace {

// Most tests follow one pattern: start free play, press buttons by id, wait out the movement, then
// compare the panels on screen with the flags in `gc`. Tests that need a fresh town for each case
// call TearDown and SetUp themselves.
class MenusTest : public PanelsTest {
protected:
    BottomPanel* bottom() { return gc->bottomPanel.get(); }
    // The tab's local height, to be compared with kRestHeight and kRaisedHeight. It moves over
    // time, so wait before expecting an exact value.
    float TabHeight(const std::string& id) { return ButtonOf(id)->transform().localPosition().y; }
    // Goes through the options panel to the carousel it holds. It opens nothing itself; the tests
    // press top.settings first.
    LanguagePanel* languages() {
        return popups()->Panel<OptionsPanel>(popups()->optionsPanel)->languagePanel.get();
    }
    // A finger drags across the node's middle by `dx` screen pixels over a few frames.
    void Swipe(brindle::Node* over, float dx) {
        // Measured once, before the finger goes down, so that content moving under the drag does
        // not shift the path.
        brindle::Vec2 from = panel_kit::ScreenCentre(over);
        using E = brindle::InputEvent;
        input->Push({E::Type::PointerDown, from, {}, ""});
        Frame();
        // Six moves with a frame after each, so the drag arrives as a motion and not as a jump: a
        // `dx` of -400 goes about 67 pixels to the left per frame. The release comes at the same
        // point as the last move.
        for (int i = 1; i <= 6; ++i) {
            input->Push(
                {E::Type::PointerMove, from + brindle::Vec2{dx * static_cast<float>(i) / 6.0f, 0}, {}, ""});
            Frame();
        }
        input->Push({E::Type::PointerUp, from + brindle::Vec2{dx, 0}, {}, ""});
        Frame();
        Wait(0.4f);
    }
};

TEST_F(MenusTest, ATabOpensOnlyWhenTheTutorialAllowsIt) {
    using Tab = BottomPanel::Tab;
    // The state and the first three flags are what the case sets up; the last four are the
    // expected answers, one for each tab.
    struct Case {
        State state;
        bool panelOpen, blocked, gardenClosed;
        bool encyclopedia, tasks, town, gift;
    };
    // The rows in pairs show what each flag decides. A blocked menu closes all four tabs even in
    // Done; UpgradeHouse allows the tasks tab until a panel is open; SelectGarden allows it only
    // after the garden offer has been closed.
    const Case cases[] = {
        {State::Done, false, false, false, true, true, true, true},
        {State::Done, false, true, false, false, false, false, false},  // the bottom menu is blocked
        {State::Vadezizuzu, false, false, false, true, false, false, false},
        {State::OpenTasks, false, false, false, false, true, false, false},
        {State::UpgradeHouse, false, false, false, false, true, false, false},
        {State::UpgradeHouse, true, false, false, false, false, false, false},
        {State::SelectGarden, false, false, false, false, false, false, false},
        {State::SelectGarden, false, false, true, false, true, false, false},
        {State::StartBuildHouse, false, false, false, false, false, false, false},
        {State::RankPanel, false, false, false, false, false, false, false},
    };
    StartFreePlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(TutorialStateName(c.state)) + (c.panelOpen ? " with a panel open" : "") +
                     (c.blocked ? " blocked" : "") + (c.gardenClosed ? " after the garden offer" : ""));
        SetTutorial(c.state);
        // All three flags are written for each case, including the false ones, so nothing carries
        // over from the row before.
        gc->panelIsActive = c.panelOpen;
        gc->blockBottomPanel = c.blocked;
        gc->tutorial->gardenBuildWindowClosed = c.gardenClosed;
        // CanOpen is asked directly and no tab is pressed, so checking one tab cannot change the
        // state for the next.
        EXPECT_EQ(bottom()->CanOpen(Tab::Encyclopedia), c.encyclopedia);
        EXPECT_EQ(bottom()->CanOpen(Tab::Tasks), c.tasks);
        EXPECT_EQ(bottom()->CanOpen(Tab::Town), c.town);
        EXPECT_EQ(bottom()->CanOpen(Tab::Gift), c.gift);
    }
}

TEST_F(MenusTest, AnOpenTabStandsRaisedAndItsNextPressClosesIt) {
    StartFreePlay();
    EXPECT_FLOAT_EQ(TabHeight("bottom.tasks"), BottomPanel::kRestHeight);
    ASSERT_TRUE(Press("bottom.tasks"));
    Wait(0.35f);
    EXPECT_EQ(bottom()->activeTab(), BottomPanel::Tab::Tasks);
    EXPECT_FLOAT_EQ(TabHeight("bottom.tasks"), BottomPanel::kRaisedHeight);
    // The gift is pressed while the tasks tab is still open, so the switch from one tab to the
    // other happens without a close in between.
    ASSERT_TRUE(Press("bottom.gift"));
    Wait(0.35f);
    EXPECT_EQ(bottom()->activeTab(), BottomPanel::Tab::Gift);
    EXPECT_FLOAT_EQ(TabHeight("bottom.tasks"), BottomPanel::kRestHeight)
        << "opening one tab closes the other";
    EXPECT_FLOAT_EQ(TabHeight("bottom.gift"), BottomPanel::kRaisedHeight);
    EXPECT_TRUE(Shows("GiftPanel"));
    // The gift stands over the menu; its own close puts the tab back.
    ASSERT_TRUE(Press("gift.close"));
    Wait(0.35f);
    EXPECT_EQ(bottom()->activeTab(), BottomPanel::Tab::None);
    EXPECT_FLOAT_EQ(TabHeight("bottom.gift"), BottomPanel::kRestHeight);
    EXPECT_FALSE(Shows("GiftPanel"));
    // Two presses with no wait between them: the second arrives before the tab has finished rising
    // and must still bring it back to rest.
    ASSERT_TRUE(Press("bottom.tasks"));
    ASSERT_TRUE(Press("bottom.tasks"));
    Wait(0.35f);
    EXPECT_EQ(bottom()->activeTab(), BottomPanel::Tab::None);
    EXPECT_FLOAT_EQ(TabHeight("bottom.tasks"), BottomPanel::kRestHeight);
}

TEST_F(MenusTest, PressingTheOpenTasksTabAgainClosesTheListWithIt) {
    for (bool rewardWaiting : {false, true}) {
        const char* what = rewardWaiting ? "a reward waiting" : "nothing to collect";
        // The framework runs TearDown and SetUp only around the whole test, so each pass calls
        // them by hand to get a new town and a new record.
        TearDown();
        SetUp();
        StartFreePlay(150, 10, [rewardWaiting](GameData& d) {
            d.task1Type = static_cast<int32_t>(TaskType::buildHouse);
            // The two passes differ in this second number alone: 1 when a reward waits, 0 when
            // there is nothing to collect. The other two tasks are the same in both.
            d.task1Data = {1, rewardWaiting ? 1 : 0, 0};
            d.task2Type = static_cast<int32_t>(TaskType::buildArea);
            d.task2Data = {1, 0, 0};
            d.task3Type = static_cast<int32_t>(TaskType::upgradeHouse2);
            d.task3Data = {1, 0, 0};
        });
        ASSERT_TRUE(Press("bottom.tasks"));
        Wait(0.4f);
        ASSERT_TRUE(Shows("TaskPanel")) << what;
        ASSERT_EQ(bottom()->activeTab(), BottomPanel::Tab::Tasks) << what;
        ASSERT_TRUE(Press("bottom.tasks"));
        Wait(0.4f);
        EXPECT_FALSE(Shows("TaskPanel")) << what << ": the list closes with its tab";
        EXPECT_EQ(bottom()->activeTab(), BottomPanel::Tab::None) << what;
        EXPECT_FLOAT_EQ(TabHeight("bottom.tasks"), BottomPanel::kRestHeight) << what;
        // Closing through the tab must also give back what an open panel holds: the active flag,
        // the town's input and the dark backdrop.
        EXPECT_FALSE(gc->panelIsActive) << what;
        EXPECT_TRUE(gc->processInput) << what;
        EXPECT_FALSE(popups()->blackPanel->activeSelf()) << what;
        // A third press shows that tab and list are still in step; if one had closed without the
        // other, this press would not open both.
        ASSERT_TRUE(Press("bottom.tasks"));
        Wait(0.4f);
        EXPECT_TRUE(Shows("TaskPanel")) << what << ": and the next press opens both again";
        EXPECT_EQ(bottom()->activeTab(), BottomPanel::Tab::Tasks) << what;
    }
    // While the guide waits for the task to be collected, the list stays, and its tab with it.
    ASSERT_TRUE(Press("tasks.close"));
    Wait(0.4f);
    // Opening the list in OpenTasks moves the tutorial on to CollectTask, as the assertion below
    // confirms. It is in that state that the second press has to be ignored.
    SetTutorial(State::OpenTasks);
    ASSERT_TRUE(Press("bottom.tasks"));
    Wait(0.4f);
    ASSERT_TRUE(Shows("TaskPanel"));
    ASSERT_EQ(gc->tutorial->tutorialState, State::CollectTask);
    ASSERT_TRUE(Press("bottom.tasks"));
    Wait(0.4f);
    EXPECT_TRUE(Shows("TaskPanel"));
    EXPECT_EQ(bottom()->activeTab(), BottomPanel::Tab::Tasks);
    EXPECT_FLOAT_EQ(TabHeight("bottom.tasks"), BottomPanel::kRaisedHeight);
}

TEST_F(MenusTest, PressingTheOpenEncyclopediaTabAgainClosesTheAlbumWithIt) {
    StartFreePlay();
    ASSERT_TRUE(Press("bottom.encyclopedia"));
    Wait(0.4f);
    // The album is found on screen under this name.
    ASSERT_TRUE(Shows("Vadezizuzu"));
    ASSERT_EQ(bottom()->activeTab(), BottomPanel::Tab::Encyclopedia);
    ASSERT_TRUE(Press("bottom.encyclopedia"));
    Wait(0.4f);
    EXPECT_FALSE(Shows("Vadezizuzu")) << "the album closes with its tab";
    EXPECT_EQ(bottom()->activeTab(), BottomPanel::Tab::None);
    EXPECT_FLOAT_EQ(TabHeight("bottom.encyclopedia"), BottomPanel::kRestHeight);
    EXPECT_FALSE(gc->panelIsActive);
    EXPECT_TRUE(gc->processInput);
}

TEST_F(MenusTest, TheTownTabClosesEverythingAndBouncesBack) {
    StartFreePlay();
    ASSERT_TRUE(Press("bottom.gift"));
    Wait(0.35f);
    ASSERT_TRUE(Press("bottom.town"));
    // Checked straight after the press, with no wait: the panel and the active tab must be gone at
    // once, while the tab's own bounce is still to come.
    EXPECT_FALSE(Shows("GiftPanel"));
    EXPECT_EQ(bottom()->activeTab(), BottomPanel::Tab::None);
    // Samples the bounce twice. At 0.12 seconds the tab must be above its rest height, and 0.25
    // seconds later exactly back on it.
    Wait(0.12f);
    EXPECT_GT(TabHeight("bottom.town"), BottomPanel::kRestHeight);
    Wait(0.25f);
    EXPECT_FLOAT_EQ(TabHeight("bottom.town"), BottomPanel::kRestHeight);
    Wait(0.1f);
    EXPECT_TRUE(gc->processInput);
    EXPECT_FALSE(popups()->blackPanel->activeSelf());
}

TEST_F(MenusTest, TheGiftCanBeTakenOnceAndItsOfferIsThenHidden) {
    StartFreePlay(100, 10);
    // A second way to the same panel: the diamonds button in the top bar opens the gift just as
    // the bottom tab does.
    ASSERT_TRUE(Press("top.diamonds")) << "the diamonds lead to the gift tab";
    Wait(0.35f);
    ASSERT_TRUE(Shows("GiftPanel"));
    EXPECT_TRUE(gc->topPanel->controlsHidden);
    // The button is looked up once and pressed twice with no frame between, so the second press
    // comes before the panel has closed. One gift may be credited: 100 coins plus kGiftCoins, not
    // twice that.
    brindle::Button* take = ButtonOf("gift.take");
    ASSERT_NE(take, nullptr);
    take->Press();
    take->Press();
    Frame();
    EXPECT_EQ(gc->CurrentGold(), 100.0f + GiftPanel::kGiftCoins);
    EXPECT_EQ(gc->CurrentDiamonds(), 10 + GiftPanel::kGiftDiamonds);
    EXPECT_TRUE(gc->GiftFromCreators());
    EXPECT_TRUE(SavedRecord().giftFromCreators) << "kept in the record";
    Wait(0.3f);
    EXPECT_FALSE(Shows("GiftPanel")) << "taking the gift closes the panel";
    EXPECT_FALSE(gc->topPanel->controlsHidden);
    EXPECT_TRUE(gc->processInput);

    ASSERT_TRUE(Press("bottom.gift"));
    Wait(0.35f);
    EXPECT_TRUE(Shows("GiftPanel"));
    EXPECT_EQ(ButtonOf("gift.take"), nullptr) << "the offer is hidden once taken";
    // Calls the method directly, past the hidden button, to show that the refusal lies in TakeGift
    // itself and not just in the missing button.
    popups()->Panel<GiftPanel>(popups()->giftPanel)->TakeGift();
    EXPECT_EQ(gc->CurrentGold(), 100.0f + GiftPanel::kGiftCoins);
    EXPECT_TRUE(Usable("gift.video")) << "the advert bonus stays on offer";
}

TEST_F(MenusTest, TheAdvertBonusPaysOnlyWhenWatched) {
    // Each pass starts from 100 coins in a fresh town, so a skipped advert must leave exactly 100
    // and a watched one adds kVideoCoins.
    for (bool watched : {true, false}) {
        TearDown();
        SetUp();
        StartFreePlay(100);
        ASSERT_TRUE(Press("bottom.gift"));
        Wait(0.35f);
        ASSERT_TRUE(Press("gift.video"));
        ASSERT_TRUE(AnyAdShowing());
        EXPECT_FALSE(Usable("gift.video")) << "one advert at a time";
        EndAd(watched);
        EXPECT_EQ(gc->CurrentGold(), watched ? 100.0f + GiftPanel::kVideoCoins : 100.0f);
        Wait(0.3f);
        EXPECT_EQ(Shows("GiftPanel"), !watched) << "a skipped advert leaves the panel open";
    }
}

TEST_F(MenusTest, OpeningTheOptionsDuringTheTutorialDoesNothing) {
    for (State s :
         {State::Start, State::StartBuildHouse, State::SpeedUp, State::UpgradeHouse, State::NameCity,
          State::RankPanel, State::Ending, State::DailyRewardOpen, State::Vadezizuzu}) {
        SCOPED_TRACE(TutorialStateName(s));
        TearDown();
        SetUp();
        StartFreePlay();
        SetTutorial(s);
        // Both ways in are tried, the button and the direct call. The press itself succeeds, so
        // the refusal has to come from what the button calls.
        ASSERT_TRUE(Press("top.settings"));
        popups()->ShowOptionsPanel();
        Wait(0.4f);
        EXPECT_FALSE(Shows("OptionsPanel"));
        // A refused opening must leave no trace: had input been taken or the backdrop shown first,
        // the player would be stuck with no panel to close.
        EXPECT_TRUE(gc->processInput);
        EXPECT_FALSE(gc->panelIsActive);
        EXPECT_FALSE(popups()->blackPanel->activeSelf());
    }
}

TEST_F(MenusTest, TheSwitchesShowAndFlipTheTownsSettings) {
    StartFreePlay();
    ASSERT_TRUE(Press("top.settings"));
    Wait(0.4f);
    auto* options = popups()->Panel<OptionsPanel>(popups()->optionsPanel);
    struct Case {
        const char* id;
        OptionsPanel::Kind kind;
        // A function and not a stored value, because the setting is read again after the press.
        std::function<bool()> setting;
    };
    const Case cases[] = {{"options.music", OptionsPanel::Music, [this] { return gc->Music(); }},
                          {"options.sfx", OptionsPanel::Sfx, [this] { return gc->SFX(); }},
                          {"options.tracking", OptionsPanel::Tracking, [this] { return gc->Tracking(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The starting position is read, not assumed, so a case holds whether its switch begins on
        // or off.
        const bool before = c.setting();
        EXPECT_EQ(options->SwitchShowsOn(c.kind), before);
        EXPECT_EQ(LabelOf(c.id), before ? "ON" : "OFF");
        ASSERT_TRUE(Press(c.id));
        // Gives the knob time to arrive, since its position is compared exactly with the panel's
        // end positions.
        Wait(0.25f);
        EXPECT_EQ(c.setting(), !before);
        EXPECT_EQ(options->SwitchShowsOn(c.kind), !before);
        EXPECT_EQ(LabelOf(c.id), !before ? "ON" : "OFF");
        auto* knob = options->switches[c.kind].knob->GetComponent<brindle::RectTransform>();
        EXPECT_EQ(knob->anchoredPosition, !before ? options->onPosition : options->offPosition);
    }
    // Read after all three flips, so the saved record has to hold the new value of each switch,
    // not just of the last one.
    GameData saved = SavedRecord();
    EXPECT_EQ(saved.music, gc->Music());
    EXPECT_EQ(saved.sfx, gc->SFX());
    EXPECT_EQ(saved.tracking, gc->Tracking());
    // These two need only accept the press and leave the options open; what they lead to is not
    // checked here.
    ASSERT_TRUE(Press("options.achievements"));
    ASSERT_TRUE(Press("options.leaderboard"));
    EXPECT_TRUE(Shows("OptionsPanel"));
}

TEST_F(MenusTest, SwipingTheLanguageCarouselToPage8SwitchesToChineseAndRecordsIt) {
    StartFreePlay();
    ASSERT_TRUE(Press("top.settings"));
    Wait(0.4f);
    brindle::Carousel* carousel = languages()->carousel.get();
    EXPECT_EQ(carousel->currentPage(), 0) << "it opens at the current language";
    // Takes effect at once: the language is already French on the next line, with no frame run in
    // between.
    carousel->GoToPage(7, false);
    EXPECT_EQ(brindle::Localization::Instance().currentLanguage(), "French");
    // A finger moving left turns to the following page, so 400 pixels to the left lead from page 7
    // to page 8.
    Swipe(&carousel->node(), -400);
    EXPECT_EQ(carousel->currentPage(), 8);
    EXPECT_EQ(brindle::Localization::Instance().currentLanguage(), "Chinese");
    // The choice must arrive in three places: the localization in use, the running game's data and
    // the saved record.
    EXPECT_EQ(gc->gameData.language, "Chinese");
    EXPECT_EQ(SavedRecord().language, "Chinese");
    EXPECT_TRUE(brindle::Log::Contains("saved"));
    EXPECT_EQ(LabelOf("options.music"), "开") << "the open panel follows the language";
    // The city name is outside the options panel, so its font shows that the rest of the interface
    // changed over as well.
    EXPECT_EQ(gc->topPanel->cityNameTxt->font, brindle::FontLibrary::kCjk);
}

TEST_F(MenusTest, TheRecordedLanguageComesBackAtTheNextStart) {
    // The language is put into the record before the town starts, so nothing in this test selects
    // it by hand.
    StartFreePlay(150, 10, [](GameData& d) { d.language = "Russian"; });
    Frame();
    EXPECT_EQ(brindle::Localization::Instance().currentLanguage(), "Russian");
    EXPECT_EQ(LabelOf("bottom.town"), "ГОРОД");
    ASSERT_TRUE(Press("top.settings"));
    Wait(0.4f);
    // The carousel has to open at the recorded language's page, counted from 0, and not at the
    // first page.
    EXPECT_EQ(languages()->carousel->currentPage(), 6);
}

TEST_F(MenusTest, TheArrowsTurnTheLanguagePages) {
    StartFreePlay();
    ASSERT_TRUE(Press("top.settings"));
    Wait(0.4f);
    ASSERT_TRUE(Press("language.next"));
    // Two presses in a row with no wait: each must count, even if the first page turn is still
    // under way. From page 0 they lead to German on page 2, and one step back gives Polish on page
    // 1.
    ASSERT_TRUE(Press("language.next"));
    EXPECT_EQ(brindle::Localization::Instance().currentLanguage(), "German");
    ASSERT_TRUE(Press("language.previous"));
    EXPECT_EQ(brindle::Localization::Instance().currentLanguage(), "Polish");
    EXPECT_EQ(SavedRecord().language, "Polish");
}

TEST_F(MenusTest, TheVaultOpensInFreePlayAndTheVaultStepAndClosesWhenAllowed) {
    struct Case {
        // `closes` has a meaning only where `opens` is true; the other cases leave the loop body
        // before it is read.
        State state;
        bool opens;
        bool closes;
    };
    for (Case c : {Case{State::Done, true, true}, Case{State::DailyRewardOpen, true, true},
                   Case{State::Ending, false, false}, Case{State::SpeedUp, false, false}}) {
        SCOPED_TRACE(TutorialStateName(c.state));
        TearDown();
        SetUp();
        StartFreePlay(120);
        SetTutorial(c.state);
        ASSERT_TRUE(Press("top.vault"));
        Wait(0.6f);
        EXPECT_EQ(Shows("Vault"), c.opens);
        if (!c.opens) continue;
        auto* vault = popups()->Panel<Vault>(popups()->vaultPanel);
        // The text is the current gold, a slash and the cap. The town was started with 120 coins,
        // hence "120/" and then MaxGold.
        EXPECT_EQ(vault->fillText->text, "120/" + std::to_string(gc->MaxGold()));
        EXPECT_FALSE(gc->processInput);
        // In this state the vault moves the tutorial twice: opening it leads to DailyRewardAfter,
        // closing it to Done. In free play the state is left alone.
        if (c.state == State::DailyRewardOpen)
            EXPECT_EQ(gc->tutorial->tutorialState, State::DailyRewardAfter) << "opening it was the step";
        ASSERT_TRUE(Press("vault.exit"));
        Wait(0.4f);
        EXPECT_EQ(Shows("Vault"), !c.closes);
        EXPECT_TRUE(gc->processInput);
        if (c.state == State::DailyRewardOpen) EXPECT_EQ(gc->tutorial->tutorialState, State::Done);
    }
}

TEST_F(MenusTest, TheVaultShowsTheBonusAboveTheCap) {
    StartFreePlay(0);
    // Forty coins from rewards above the cap: the income tick keeps them.
    gc->gameData.bonusGold = 40;
    // The gold and the bonus are set to agree: 40 coins over the cap, and a bonus of 40.
    gc->gameData.gold = static_cast<float>(gc->MaxGold() + 40);
    // The fields were written directly, so the top bar is told to refresh before its bonus display
    // is checked.
    gc->SetTopPanel();
    ASSERT_TRUE(Press("top.vault"));
    Wait(0.6f);
    auto* vault = popups()->Panel<Vault>(popups()->vaultPanel);
    EXPECT_TRUE(vault->bonusSection->activeInHierarchy());
    EXPECT_EQ(vault->bonusCount->text, "40");
    // Shows how much the next level adds to the cap, not the new cap itself: the difference
    // between the two limits.
    EXPECT_EQ(vault->nextLevelMax->text, "+" + std::to_string(gc->NextMaxGold() - gc->MaxGold()));
    EXPECT_TRUE(gc->topPanel->bonusCoinsShown);
}

TEST_F(MenusTest, TheLevelUpWaitsForOtherPanelsAndPaysItsRewardOnce) {
    StartFreePlay();
    OfferLog offer;
    // An open offer is what holds the level-up back; the request is made while it is on screen.
    OpenBuildOffer(offer);
    int claims = 0;
    // The callback does the paying, and it also switches the town's input back on. It counts its
    // calls, so a double claim would show in `claims` as well as in the diamonds.
    popups()->ShowLvlupPanel(2, 5, [this, &claims] {
        ++claims;
        gc->processInput = true;
        gc->AddDiamonds(5);
    });
    Wait(1.0f);
    EXPECT_FALSE(Shows("LevelUpPanel")) << "it waits while the offer is open";
    ASSERT_TRUE(Press("build.close"));
    Wait(0.5f);
    ASSERT_TRUE(Shows("LevelUpPanel"));
    EXPECT_TRUE(gc->blockBottomPanel);
    EXPECT_FALSE(gc->processInput);
    EXPECT_TRUE(popups()->blackPanel->activeSelf());
    // The events are read only after the panel has come up. Having waited in the queue must not
    // send them twice or lose them.
    const auto events = rec->analytics->eventNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Level_2"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Tutorial_20"), 1);
    brindle::Button* claim = ButtonOf("levelup.claim");
    // Pressed twice through the same pointer with no frame between. One payment of 5 makes 15
    // diamonds; a second would make 20.
    claim->Press();
    claim->Press();
    Wait(0.4f);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(gc->CurrentDiamonds(), 15);
    EXPECT_FALSE(Shows("LevelUpPanel"));
    EXPECT_FALSE(gc->blockBottomPanel);
    EXPECT_TRUE(gc->processInput);
    EXPECT_FALSE(popups()->blackPanel->activeSelf());
}

TEST_F(MenusTest, TwoLevelUpsAreShownOneAfterTheOther) {
    StartFreePlay();
    std::vector<int> claimed;
    // Both are requested before a single frame has run, as when one large gain crosses two levels.
    popups()->ShowLvlupPanel(2, 5, [&claimed] { claimed.push_back(2); });
    popups()->ShowLvlupPanel(3, 7, [&claimed] { claimed.push_back(3); });
    Wait(0.4f);
    // The level-up on screen no longer counts as pending, so with two requested one is left.
    EXPECT_EQ(popups()->pendingLevelUps(), 1u);
    ASSERT_TRUE(Press("levelup.claim"));
    Wait(0.5f);
    ASSERT_TRUE(Shows("LevelUpPanel"));
    EXPECT_EQ(popups()->Panel<LevelUpPanel>(popups()->levelupPanel)->level(), 3);
    ASSERT_TRUE(Press("levelup.claim"));
    // The callbacks record their levels, which proves both that each ran once and that they ran in
    // the order of the requests.
    EXPECT_EQ(claimed, (std::vector<int>{2, 3}));
}

TEST_F(MenusTest, ClosingTheLevelUpInTheBiomeStepNamesTheCity) {
    StartFreePlay();
    SetTutorial(State::UnlockBiome);
    popups()->ShowLvlupPanel(2, 5, [] {});
    Wait(0.4f);
    // The claim alone moves the tutorial on: the state is read right after the press, without
    // waiting for the panel to leave.
    ASSERT_TRUE(Press("levelup.claim"));
    EXPECT_EQ(gc->tutorial->tutorialState, State::NameCity);
}

TEST_F(MenusTest, TheLeagueRewardPaysOnceOrTwiceWithTheAdvert) {
    struct Case {
        const char* id;
        bool watched;
        float paid;
        int callbacks;
    };
    // With a reward of 100 and no gold at the start, the plain claim pays 100 and a watched advert
    // 200. A skipped advert pays nothing and does not run the callback.
    for (Case c : {Case{"reward.claim", false, 100, 1}, Case{"reward.double", true, 200, 1},
                   Case{"reward.double", false, 0, 0}}) {
        SCOPED_TRACE(std::string(c.id) + (c.watched ? " watched" : ""));
        TearDown();
        SetUp();
        StartFreePlay(0);
        int callbacks = 0;
        popups()->ShowRewardPanel(100, [&callbacks] { ++callbacks; });
        Wait(0.6f);
        ASSERT_TRUE(Shows("RewardPanel"));
        ASSERT_TRUE(Press(c.id));
        // The plain claim shows no advert, so there is one to end only after reward.double.
        if (AnyAdShowing()) EndAd(c.watched);
        EXPECT_EQ(gc->CurrentGold(), c.paid);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(Shows("RewardPanel"), c.callbacks == 0) << "a skipped advert leaves the plain claim";
        if (c.callbacks == 0) {
            ASSERT_TRUE(Press("reward.claim"));
            // After the skipped advert the reward is still there to be claimed, at its plain 100
            // coins.
            EXPECT_EQ(gc->CurrentGold(), 100.0f);
        }
    }
}

}  // namespace
