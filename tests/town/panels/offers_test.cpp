// The town's offers: what the build, upgrade, speed-up, special-building and bank panels show,
// what their buttons pay and call, and how the tutorial locks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "panels_fixture.h"
#include "platform/net/connectivity.h"
#include "platform/ui/image.h"
#include "town/panels/bank_panel.h"
#include "town/panels/build_panel.h"
#include "town/panels/button_grayer.h"
#include "town/panels/house_panel_container.h"
#include "town/panels/special_house_panel.h"
#include "town/panels/speed_up_panel.h"
#include "town/panels/upgrade_panel_new.h"
#include "town/town_assets.h"
#include "town/town_scenes.h"
#include "town/town_settings.h"
#include "town_features/task_manager.h"

using namespace panels_test;

namespace {

// Adds to the shared panel fixture a way to swap the designer data, lookups from a button id to
// its card, and a log of what the build offer called back. Tests with several cases call TearDown
// and SetUp by hand at the start of each pass, because gtest runs them just once around the whole
// test and each case needs a fresh town.
class OffersTest : public PanelsTest {
protected:
    // The town built from designer data changed by `change` (prices and times of the test).
    void UseAssets(const std::function<void(TownAssets&)>& change) {
        // Works on a copy, so anything still holding the previous assets pointer keeps the old
        // data unchanged; the fixture's own pointer moves to the copy and later reads of prices in
        // the test see the new values.
        auto changed = std::make_shared<TownAssets>(*assets);
        change(*changed);
        assets = changed;
        // The scenes are registered with a given assets object, so they have to be registered
        // again for the change to count, and this has to happen before the test starts the town.
        town::RegisterTownScenes(engine->scenes(), assets, TownSettings{});
    }
    // Climbs from the button to the container above it, which holds the card's time, picture and
    // coin icon. Null when no button answers to the id.
    HousePanelContainer* Card(const std::string& id) {
        brindle::Button* b = ButtonOf(id);
        return b ? b->node().GetComponentInParent<HousePanelContainer>() : nullptr;
    }
    // False covers three cases: no card for the id, no icon on the card, or an icon that is not
    // active in the hierarchy.
    bool CoinIconShown(const std::string& id) {
        HousePanelContainer* c = Card(id);
        return c && c->coinIcon && c->coinIcon->node().activeInHierarchy();
    }
    // Filled by the callbacks given to OpenBuildOffer: the chosen type indexes in houses and
    // gardens, and one count for each way of closing. It belongs to this class, so the base SetUp
    // does not clear it and looping tests assign an empty one before each offer.
    OfferLog offer;
};

TEST(PanelTimeText, MinutesAndTwoDigitSeconds) {
    struct Case {
        int32_t seconds;
        const char* shown;
    };
    // Minutes are neither padded nor turned into hours: 605 is 10 * 60 + 5 and reads 10:05, while
    // 3600 reads 60:00. A negative time is shown as 0:00.
    for (Case c : {Case{0, "0:00"}, Case{5, "0:05"}, Case{59, "0:59"}, Case{60, "1:00"}, Case{90, "1:30"},
                   Case{605, "10:05"}, Case{3600, "60:00"}, Case{-3, "0:00"}})
        EXPECT_EQ(TownPanel::TimeText(c.seconds), c.shown) << c.seconds;
}

TEST_F(OffersTest, TheBuildOfferListsEveryTypeWithItsPriceTimeAndWhatItGives) {
    StartFreePlay();
    // The 3 is the population gain handed to the offer, which the bonus text has to repeat further
    // down as "GIVES: 3".
    OpenBuildOffer(offer, 3);
    const auto& t = assets->tables;
    // The price table decides how many cards there are, and times are read at the same index, so
    // housesTimes needs at least as many entries as housesPrices.
    for (size_t i = 0; i < t.housesPrices.size(); ++i) {
        const std::string id = "build.house." + std::to_string(i);
        EXPECT_EQ(LabelOf(id), std::to_string(t.housesPrices[i])) << id;
        // An assertion rather than an expectation, as the following lines go straight through the
        // card pointer.
        ASSERT_NE(Card(id), nullptr);
        EXPECT_EQ(Card(id)->timeTxt->text, TownPanel::TimeText(t.housesTimes[i]));
        EXPECT_TRUE(Card(id)->picture->sprite) << "the type's first picture";
        EXPECT_TRUE(Usable(id + ".video"));
    }
    // The index one past the last price must have no card, which shows that the list ends where
    // the table does.
    EXPECT_EQ(ButtonOf("build.house." + std::to_string(t.housesPrices.size())), nullptr);
    BuildPanel* panel = popups()->Panel<BuildPanel>(popups()->buildPanel);
    EXPECT_EQ(panel->populationBonusTxt->text, "GIVES: 3");
    EXPECT_EQ(ButtonOf("build.area.0"), nullptr) << "the garden page is behind its tab";
    ASSERT_TRUE(Press("build.gardens"));
    for (size_t i = 0; i < t.areaPrices.size(); ++i) {
        const std::string id = "build.area." + std::to_string(i);
        EXPECT_EQ(LabelOf(id), std::to_string(t.areaPrices[i])) << id;
        EXPECT_EQ(Card(id)->timeTxt->text, TownPanel::TimeText(t.areaTimes[i]));
    }
    EXPECT_EQ(ButtonOf("build.area." + std::to_string(t.areaPrices.size())), nullptr)
        << "areaTimes has an upgrade entry beyond the garden types";
}

TEST_F(OffersTest, AFreeTypeSaysFreeHidesItsCoinAndBuildsWithNoCoins) {
    // Done before StartFreePlay so the town is created from the changed table. Type 1 keeps its
    // price and serves as the comparison for the label and the coin icon.
    UseAssets([](TownAssets& a) { a.tables.housesPrices[0] = 0; });
    StartFreePlay(0);
    OpenBuildOffer(offer);
    EXPECT_EQ(LabelOf("build.house.0"), "FREE");
    EXPECT_FALSE(CoinIconShown("build.house.0"));
    EXPECT_EQ(LabelOf("build.house.1"), std::to_string(assets->tables.housesPrices[1]));
    EXPECT_TRUE(CoinIconShown("build.house.1"));
    brindle::Localization::Instance().SetLanguage("Russian");
    EXPECT_EQ(LabelOf("build.house.0"), "БЕСПЛАТНО") << "the label follows the language while shown";
    ASSERT_TRUE(Press("build.house.0"));
    EXPECT_EQ(offer.houses, std::vector<int32_t>{0});
    // A free house closes the offer the same way as a paid one. With 0 coins against a price of 0
    // the purchase still goes through, so no gift is offered.
    EXPECT_EQ(offer.closedHouse, 1);
    EXPECT_EQ(gc->CurrentGold(), 0.0f);
    EXPECT_FALSE(Shows("GiftPanel"));
}

TEST_F(OffersTest, ChoosingPaysOrOpensTheGiftAndClosesWithTheRightCallback) {
    struct Case {
        const char* id;
        float gold;
        bool built;
        bool house;
    };
    // Read once before the loop and kept as plain numbers, so they stay usable while the cases
    // tear the town down and rebuild it.
    const int32_t housePrice = assets->tables.housesPrices[1], gardenPrice = assets->tables.areaPrices[1];
    // The house cases sit on either side of the limit: coins equal to the price buy and leave 0,
    // one coin less is refused. The garden cases use 5 coins to spare and none at all.
    const Case cases[] = {
        {"build.house.1", static_cast<float>(housePrice), true, true},
        {"build.house.1", static_cast<float>(housePrice - 1), false, true},
        {"build.area.1", static_cast<float>(gardenPrice) + 5, true, false},
        {"build.area.1", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " with " + std::to_string(c.gold));
        TearDown();
        SetUp();
        StartFreePlay(c.gold);
        offer = {};
        OpenBuildOffer(offer);
        if (!c.house) {
            ASSERT_TRUE(Press("build.gardens"));
        }
        ASSERT_TRUE(Press(c.id));
        Wait(0.5f);
        const int32_t price = c.house ? housePrice : gardenPrice;
        EXPECT_EQ(gc->CurrentGold(), c.built ? c.gold - static_cast<float>(price) : c.gold);
        // The conditional picks the log list that belongs to the page under test; one entry means
        // a single build callback, and a refused choice must leave it empty.
        EXPECT_EQ((c.house ? offer.houses : offer.gardens).size(), c.built ? 1u : 0u);
        EXPECT_FALSE(Shows("BuildPanel"));
        EXPECT_EQ(Shows("GiftPanel"), !c.built) << "a type too dear offers the gift instead";
        // A house keeps the town still for its truck and puzzle; anything else gives it back
        // (the gift holds it only while it is open).
        EXPECT_EQ(offer.closedHouse, c.built && c.house ? 1 : 0);
        // Exactly one of the two close counts is 1 in each case. A paid garden, a refused garden
        // and a refused house all report closedArea.
        EXPECT_EQ(offer.closedArea, c.built && c.house ? 0 : 1);
        if (!c.built) {
            // While the gift is open it holds the town, so input can be checked as given back only
            // after the gift has been closed and had time to go.
            ASSERT_TRUE(Press("gift.close"));
            Wait(0.3f);
            EXPECT_TRUE(gc->processInput);
            EXPECT_FALSE(gc->panelIsActive);
        }
    }
}

TEST_F(OffersTest, AVideoBuildsForFreeOnlyWhenWatched) {
    struct Case {
        const char* id;
        bool watched;
    };
    for (Case c : {Case{"build.house.2.video", true}, Case{"build.house.2.video", false},
                   Case{"build.area.0.video", true}, Case{"build.area.0.video", false}}) {
        SCOPED_TRACE(std::string(c.id) + (c.watched ? " watched" : " skipped"));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: true for "build.house.2.video", false for "build.area.0.video".
        const bool house = std::string(c.id).rfind("build.house", 0) == 0;
        TearDown();
        SetUp();
        // Starting with 0 coins rules out a paid build, so whatever lands in the log came from the
        // advert.
        StartFreePlay(0);
        offer = {};
        OpenBuildOffer(offer);
        if (!house) {
            ASSERT_TRUE(Press("build.gardens"));
        }
        ASSERT_TRUE(Press(c.id));
        ASSERT_TRUE(AnyAdShowing());
        BuildPanel* panel = popups()->Panel<BuildPanel>(popups()->buildPanel);
        EXPECT_FALSE(panel->isOpen()) << "the offer makes way for the advert";
        EXPECT_FALSE(gc->processInput) << "the town waits for the advert";
        // The result of the advert arrives here. Up to this point the offer is closed and the town
        // is held, and neither a build nor a payment has been made.
        EndAd(c.watched);
        const std::vector<int32_t> built =
            c.watched ? std::vector<int32_t>{house ? 2 : 0} : std::vector<int32_t>{};
        // Compares the whole list, so the index is checked as well as the count: {2} for the
        // watched house, {0} for the watched garden, and empty when skipped.
        EXPECT_EQ(house ? offer.houses : offer.gardens, built);
        EXPECT_EQ(gc->CurrentGold(), 0.0f) << "an advert build costs nothing";
        Wait(0.4f);
        EXPECT_FALSE(Shows("BuildPanel"));
        EXPECT_EQ(offer.closedHouse, c.watched && house ? 1 : 0);
        EXPECT_EQ(offer.closedArea, c.watched && house ? 0 : 1);
        // A watched house is left out because the town stays held after it; the other three cases
        // must give input back.
        if (!c.watched || !house) {
            EXPECT_TRUE(gc->processInput);
        }
        const auto& counted = gc->taskMgr->countedTypes();
        const auto premium = house ? TaskType::buildPremiumHouse : TaskType::buildPremiumArea;
        // The premium task is counted once for a watched advert. Skipping must add nothing, or
        // players could fulfil the task without watching.
        EXPECT_EQ(std::count(counted.begin(), counted.end(), premium), c.watched ? 1 : 0);
    }
}

TEST_F(OffersTest, AVideoWithoutAConnectionShowsTheNoticeOverTheTown) {
    StartFreePlay(0);
    // Forces the offline state before the offer is opened, so the video button leads to the notice
    // and no advert starts.
    brindle::Connectivity::SetOverride(false);
    OpenBuildOffer(offer);
    ASSERT_TRUE(Press("build.house.1.video"));
    Wait(0.4f);
    EXPECT_FALSE(AnyAdShowing());
    EXPECT_TRUE(offer.houses.empty());
    // The offer closes through the area callback, as for a refused choice, since no house was
    // started.
    EXPECT_EQ(offer.closedArea, 1);
    EXPECT_FALSE(Shows("BuildPanel"));
    EXPECT_TRUE(Shows("ConnectionPanel"));
    EXPECT_TRUE(gc->panelIsActive);
    EXPECT_TRUE(popups()->blackPanel->activeSelf());
    // The build panel closed a moment ago and shares the backdrop with the notice. This longer
    // wait would reveal a backdrop taken away late by that closing.
    Wait(1.0f);
    EXPECT_TRUE(popups()->blackPanel->activeSelf()) << "the notice keeps its backdrop";
    ASSERT_TRUE(Press("connection.ok"));
    Wait(0.4f);
    EXPECT_FALSE(Shows("ConnectionPanel"));
    EXPECT_FALSE(popups()->blackPanel->activeSelf());
    EXPECT_TRUE(gc->processInput);
    EXPECT_FALSE(gc->panelIsActive);
}

TEST_F(OffersTest, InTheTutorialTheOfferOnlyTakesTheTypeTheGuidePointsAt) {
    struct Case {
        State state;
        std::vector<std::string> usable, locked;
        bool gardensFirst;  // the guide asks for the garden page first
    };
    // Each row names what must be usable and what must be locked once the offer is open in that
    // state. The Done row has nothing locked and is the comparison for the guided ones.
    const Case cases[] = {
        {State::StartBuildHouse,
         {"build.house.0"},
         {"build.house.1", "build.house.2", "build.house.0.video", "build.close", "build.gardens"},
         false},
        // The controller moves on to the garden step before it opens the offer; until then
        // nothing of it can be used.
        {State::StartBuildGarden,
         {},
         {"build.gardens", "build.house.0", "build.house.0.video", "build.close"},
         false},
        {State::SelectGarden,
         {"build.area.0"},
         {"build.area.1", "build.area.0.video", "build.close", "build.gardens"},
         true},
        {State::Done,
         {"build.house.0", "build.house.3", "build.house.1.video", "build.close", "build.gardens"},
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TutorialStateName(c.state));
        TearDown();
        SetUp();
        StartFreePlay(500);
        SetTutorial(c.state);
        offer = {};
        OpenBuildOffer(offer);
        if (c.gardensFirst) {
            // Locked buttons are checked after this press, which is why build.gardens can be
            // pressed here and still stand in the locked list: the tab locks once the garden page
            // is showing.
            ASSERT_TRUE(Press("build.gardens"));
            EXPECT_EQ(gc->tutorial->lastStep(), "AfterSwitchingToGardens");
        }
        for (const auto& id : c.usable) EXPECT_TRUE(Usable(id)) << id;
        for (const auto& id : c.locked) EXPECT_FALSE(Usable(id)) << id;
        if (c.state != State::Done) {
            // Pressed anyway (a stale tap), the close button leaves the offer open.
            BuildPanel* panel = popups()->Panel<BuildPanel>(popups()->buildPanel);
            // Emits the click signal directly instead of going through Press, so the refusal has
            // to come from the panel's own handler and not from the button being locked.
            panel->closeBtn->onClick.Emit();
            Wait(0.4f);
            EXPECT_TRUE(Shows("BuildPanel"));
            // Both counts only grow, so a sum of 0 proves that neither close callback ran.
            EXPECT_EQ(offer.closedArea + offer.closedHouse, 0);
        }
    }
}

TEST_F(OffersTest, AVideoThatCannotBeWatchedLooksLikeIt) {
    // Locked by the guide, the video button's icon fades like a locked price; in free play it
    // is shown in full.
    for (State state : {State::StartBuildHouse, State::Done}) {
        SCOPED_TRACE(TutorialStateName(state));
        TearDown();
        SetUp();
        StartFreePlay(500);
        SetTutorial(state);
        offer = {};
        OpenBuildOffer(offer);
        Wait(0.1f);
        brindle::Button* video = ButtonOf("build.house.0.video");
        ASSERT_NE(video, nullptr);
        brindle::Node* icon = video->node().Find("Icon");
        ASSERT_NE(icon, nullptr);
        // The same button of the same card is read in both states; only the tutorial state
        // differs, so the alpha must follow the lock.
        const float expected = state == State::Done ? 1.0f : ButtonGrayer::kDisabledAlpha;
        EXPECT_FLOAT_EQ(icon->GetComponent<brindle::Image>()->color.a, expected);
    }
}

TEST_F(OffersTest, TheGuidedChoicesMoveTheTutorialOn) {
    StartFreePlay(500);
    SetTutorial(State::StartBuildHouse);
    OpenBuildOffer(offer);
    ASSERT_TRUE(Press("build.house.0"));
    // The press itself moves the tutorial from StartBuildHouse to SelectHouse; the state is read
    // straight away, with no wait for the panel to close.
    EXPECT_EQ(gc->tutorial->tutorialState, State::SelectHouse);
    EXPECT_EQ(offer.houses, std::vector<int32_t>{0});
    // Lets the first offer finish closing before the second one is opened in the same town.
    Wait(0.4f);

    // Jumps over the states between the house and the garden, so the second half depends on the
    // state set here and not on how the tutorial got there.
    SetTutorial(State::SelectGarden);
    offer = {};
    OpenBuildOffer(offer);
    ASSERT_TRUE(Press("build.gardens"));
    ASSERT_TRUE(Press("build.area.0"));
    EXPECT_EQ(offer.gardens, std::vector<int32_t>{0});
    EXPECT_TRUE(gc->tutorial->gardenBuildWindowClosed);
    EXPECT_EQ(gc->tutorial->lastStep(), "AfterSelectGarden");
    // Read from the saved record, not from the running tutorial, so it shows that choosing the
    // garden also wrote the progress.
    EXPECT_EQ(SavedRecord().tutorialStage, 5);
}

TEST_F(OffersTest, TheUpgradeOfferShowsTheStepAndItsBuyButtonPaysOrOpensTheGift) {
    struct Case {
        bool house;
        float gold;
        bool paid;
    };
    const int32_t cost = assets->economy.houseUpgradeCosts[1];
    for (Case c :
         {Case{true, static_cast<float>(cost), true}, Case{true, static_cast<float>(cost) - 1, false},
          Case{false, static_cast<float>(cost) + 10, true}, Case{false, 0, false}}) {
        SCOPED_TRACE(std::string(c.house ? "house" : "garden") + " with " + std::to_string(c.gold));
        TearDown();
        SetUp();
        StartFreePlay(c.gold);
        std::vector<int32_t> upgrades;
        int closes = 0;
        // Holds the town by hand before the panel opens; the close callback below is what releases
        // it.
        gc->processInput = false;
        popups()->ShowHouseUpgradePanel(
            true, cost, 3, 3, 1, &BiomeType::Forest(), [&upgrades](int32_t l) { upgrades.push_back(l); },
            [&] { ++closes, gc->processInput = true; }, [] {}, c.house, 2);
        Wait(0.4f);
        UpgradePanelNew* panel = popups()->Panel<UpgradePanelNew>(popups()->houseUpgradePanel);
        const auto& times = c.house ? assets->tables.housesTimes : assets->tables.areaTimes;
        // The time is the table entry at level + 1 plus level times the type's own entry. With
        // level 1 and type 2 both parts happen to read index 2, so the result is twice times[2];
        // UpgradeSeconds is tested below with indexes that differ.
        EXPECT_EQ(panel->timeTxt->text, TownPanel::TimeText(times[2] + 1 * times[2]));
        EXPECT_EQ(panel->subtitleTxt->text, c.house ? "HOUSE LVL 1" : "GARDEN LVL 1");
        EXPECT_EQ(panel->titleTxt->text, "UPGRADE<sprite=1>");
        EXPECT_EQ(panel->populationGainTxt->text, "+3");
        EXPECT_EQ(panel->citizensTxt->text, "3");
        EXPECT_EQ(LabelOf("upgrade.buy"), std::to_string(cost));
        ASSERT_TRUE(Press("upgrade.buy"));
        Wait(0.4f);
        EXPECT_FALSE(Shows("UpgradePanelNew"));
        EXPECT_EQ(upgrades.size(), c.paid ? 1u : 0u);
        EXPECT_EQ(gc->CurrentGold(), c.paid ? c.gold - static_cast<float>(cost) : c.gold);
        EXPECT_EQ(gc->CurrentDiamonds(), 10) << "never paid in diamonds, even when coins fall short";
        EXPECT_EQ(Shows("GiftPanel"), !c.paid);
        // The close callback runs once in all four cases and sets processInput to true. Where the
        // town must stay held, for a paid house or an open gift, the hold therefore has to be in
        // place after that callback.
        EXPECT_EQ(closes, 1);
        // A paid house upgrade goes on to the packing puzzle with the town held.
        const bool held = c.paid && c.house;
        // True just for the paid garden: a paid house is held for its puzzle, and both unpaid
        // cases have the gift open. panelIsActive is expected to be the exact opposite.
        EXPECT_EQ(gc->processInput, !held && c.paid);
        EXPECT_EQ(gc->panelIsActive, held || !c.paid);
    }
}

TEST_F(OffersTest, TheUpgradeTimeAddsTheTypeTimeOncePerLevel) {
    const std::vector<int32_t> times{30, 45, 60, 90};
    // The arguments are the table, the current level and the type. Level 1 of type 2 takes
    // times[2] = 60 plus 1 * 60, giving 120; level 2 takes times[3] = 90 plus 2 * 60, giving 210.
    EXPECT_EQ(UpgradePanelNew::UpgradeSeconds(times, 1, 2), 60 + 1 * 60);
    EXPECT_EQ(UpgradePanelNew::UpgradeSeconds(times, 2, 2), 90 + 2 * 60);
    EXPECT_EQ(UpgradePanelNew::UpgradeSeconds(times, 1, 0), 60 + 1 * 30);
    // Level 2 asks for index 3 of a table with two entries. The missing part counts as 0 instead
    // of reading past the end, leaving 2 * 30 = 60.
    EXPECT_EQ(UpgradePanelNew::UpgradeSeconds({30, 45}, 2, 0), 0 + 2 * 30)
        << "a short table counts the missing entry as 0";
}

TEST_F(OffersTest, InTheUpgradeStepOnlyTheBuyButtonWorks) {
    StartFreePlay(500);
    SetTutorial(State::UpgradeHouse);
    int closes = 0, destroys = 0;
    popups()->ShowHouseUpgradePanel(
        true, 120, 3, 3, 1, &BiomeType::Forest(), [](int32_t) {}, [&] { ++closes; }, [&] { ++destroys; },
        true, 0);
    Wait(0.4f);
    UpgradePanelNew* panel = popups()->Panel<UpgradePanelNew>(popups()->houseUpgradePanel);
    EXPECT_FALSE(Usable("upgrade.exit"));
    EXPECT_FALSE(Usable("upgrade.destroy"));
    EXPECT_TRUE(Usable("upgrade.buy"));
    ASSERT_TRUE(panel->hand);
    EXPECT_TRUE(panel->hand->activeInHierarchy()) << "the guide's hand points at the buy button";
    // Called on the panel directly, past the locked buttons, so the panel itself must refuse to
    // leave or to open the destroy question in this step.
    panel->Exit();
    panel->Destroy();
    Wait(0.4f);
    EXPECT_TRUE(Shows("UpgradePanelNew"));
    EXPECT_FALSE(Shows("DestroyPanel"));
    EXPECT_EQ(closes + destroys, 0);
}

TEST_F(OffersTest, TheUpgradeVideoUpgradesOnlyWhenWatched) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        TearDown();
        SetUp();
        StartFreePlay(0);
        std::vector<int32_t> upgrades;
        int closes = 0;
        gc->processInput = false;
        popups()->ShowHouseUpgradePanel(
            true, 120, 3, 3, 1, &BiomeType::Forest(), [&upgrades](int32_t l) { upgrades.push_back(l); },
            [&] { ++closes, gc->processInput = true; }, [] {}, true, 0);
        Wait(0.4f);
        ASSERT_TRUE(Press("upgrade.video"));
        ASSERT_TRUE(AnyAdShowing());
        EndAd(watched);
        Wait(0.4f);
        EXPECT_FALSE(Shows("UpgradePanelNew"));
        EXPECT_EQ(upgrades.size(), watched ? 1u : 0u);
        // Unlike the buy button, a watched advert does not call the close callback, so the hold
        // set before opening simply remains. Skipping does call it, and that releases the town.
        EXPECT_EQ(closes, watched ? 0 : 1);
        EXPECT_EQ(gc->processInput, !watched) << "a watched house upgrade holds the town for its puzzle";
        EXPECT_EQ(gc->CurrentGold(), 0.0f);
    }
}

TEST_F(OffersTest, TheSpeedUpPanelCountsDownAndPaysWithDiamondsOrOpensTheGift) {
    struct Case {
        int32_t diamonds;
        bool speeds;
    };
    // The price passed below is 4 diamonds: exactly 4 are enough, and 3 lead to the gift.
    for (Case c : {Case{4, true}, Case{3, false}}) {
        SCOPED_TRACE(c.diamonds);
        TearDown();
        SetUp();
        StartFreePlay(150, c.diamonds);
        int speedUps = 0, alerts = 0, ads = 0;
        gc->processInput = false;
        // Of the numbers after the callbacks, 4 is the price on the diamond button and 30 the
        // seconds left, shown as 0:30.
        popups()->ShowSpeedUpPanel(
            &BiomeType::Forest(), 0, 1, [&] { ++speedUps; }, [&] { ++ads; }, [&] { ++alerts; }, 4, 30, 60,
            true);
        Frame();
        SpeedUpPanel* panel = popups()->Panel<SpeedUpPanel>(popups()->speedUpPanel);
        EXPECT_EQ(panel->timeTxt->text, "0:30");
        EXPECT_EQ(LabelOf("speedup.diamonds"), "4");
        // Slightly more than two seconds, so that two whole one-second steps have passed and the
        // text does not depend on a frame landing exactly on the mark: 30 - 2 = 28.
        Wait(2.05f);
        EXPECT_EQ(panel->timeTxt->text, "0:28") << "its own countdown, a second at a time";
        ASSERT_TRUE(Press("speedup.diamonds"));
        Wait(0.4f);
        EXPECT_FALSE(Shows("SpeedUpPanel"));
        EXPECT_EQ(speedUps, c.speeds ? 1 : 0);
        EXPECT_EQ(Shows("GiftPanel"), !c.speeds);
        EXPECT_EQ(ads + alerts, 0);
    }
}

TEST_F(OffersTest, TheSpeedUpPanelClosesItselfWhenTheTimeIsOver) {
    StartFreePlay();
    gc->processInput = false;
    popups()->ShowSpeedUpPanel(
        &BiomeType::Forest(), 0, 1, [] {}, [] {}, [] {}, 4, 2, 60, true);
    // Starting from 2 seconds, the text reaches 0:00 at about 2 s and the panel stays for one
    // more. At 2.5 s it must still be there; the next wait ends at 3.5 s, after its time is up.
    Wait(2.5f);
    EXPECT_TRUE(Shows("SpeedUpPanel")) << "it shows 0:00 for its last second";
    Wait(1.0f);
    Wait(0.4f);
    EXPECT_FALSE(Shows("SpeedUpPanel"));
    // The callbacks passed here are empty, so the release of the town has to come from the closing
    // of the panel itself.
    EXPECT_TRUE(gc->processInput);
    EXPECT_FALSE(gc->panelIsActive);
}

TEST_F(OffersTest, InTheSpeedUpStepTheVideoAndCloseDoNothing) {
    StartFreePlay();
    SetTutorial(State::SpeedUp);
    int ads = 0, alerts = 0;
    popups()->ShowSpeedUpPanel(
        &BiomeType::Forest(), 0, 1, [] {}, [&] { ++ads; }, [&] { ++alerts; }, 2, 100, 120, true);
    Wait(0.4f);
    EXPECT_FALSE(Usable("speedup.video"));
    EXPECT_FALSE(Usable("speedup.close"));
    SpeedUpPanel* panel = popups()->Panel<SpeedUpPanel>(popups()->speedUpPanel);
    // Both handlers are called directly to show that the step is guarded in the panel too. The
    // diamond button stays usable, as the guide needs a way forward.
    panel->Video();
    panel->CloseButton();
    Wait(0.4f);
    EXPECT_TRUE(Shows("SpeedUpPanel"));
    EXPECT_FALSE(AnyAdShowing());
    EXPECT_EQ(ads + alerts, 0);
    EXPECT_TRUE(Usable("speedup.diamonds"));
}

TEST_F(OffersTest, TheSpeedUpVideoFinishesOnlyWhenWatched) {
    for (bool watched : {true, false}) {
        TearDown();
        SetUp();
        StartFreePlay();
        int ads = 0, alerts = 0;
        popups()->ShowSpeedUpPanel(
            &BiomeType::Forest(), 0, 1, [] {}, [&] { ++ads; }, [&] { ++alerts; }, 2, 100, 120, true);
        Wait(0.4f);
        ASSERT_TRUE(Press("speedup.video"));
        ASSERT_TRUE(AnyAdShowing());
        EndAd(watched);
        // The advert has its own callback, separate from the one for diamonds, and it must run
        // once for a watched advert and not at all for a skipped one.
        EXPECT_EQ(ads, watched ? 1 : 0);
        EXPECT_EQ(alerts, 0);
        Wait(0.4f);
        EXPECT_FALSE(Shows("SpeedUpPanel"));
        EXPECT_TRUE(gc->processInput);
    }
}

TEST_F(OffersTest, TheSpecialBuildingCanBeBuiltOnlyWithItsPriceInCoins) {
    // A price under the coin cap of a new town, so the coins stay as set.
    const int32_t price = 300;
    // One coin below the price and exactly the price. Whole numbers this small are exact as
    // floats, so comparing them with the integer price is reliable.
    for (float gold : {299.0f, 300.0f}) {
        SCOPED_TRACE(gold);
        TearDown();
        SetUp();
        StartFreePlay(gold);
        int builds = 0;
        // Set before the panel is shown, so that the state of the build button is worked out from
        // this price.
        popups()->Panel<SpecialHousePanel>(popups()->specialHousePanel)->price = price;
        popups()->ShowSpecialHousePanel(
            5, [&] { ++builds; }, &BiomeType::Winter());
        Wait(0.4f);
        const bool enough = gold >= price;
        EXPECT_EQ(Usable("special.build"), enough);
        // Press reports whether the button took the press. With 299 coins it must return false,
        // and the panel then stays open with the coins untouched.
        EXPECT_EQ(Press("special.build"), enough);
        Wait(0.4f);
        EXPECT_EQ(builds, enough ? 1 : 0);
        EXPECT_EQ(gc->CurrentGold(), enough ? gold - static_cast<float>(price) : gold);
        EXPECT_EQ(Shows("SpecialHousePanel"), !enough);
    }
}

TEST_F(OffersTest, TheSpecialOfferShowsTheLandmarkOfItsOwnBiome) {
    StartFreePlay();
    // Both biomes are shown one after the other in the same town, so a picture left over from the
    // first offer would fail the second check.
    for (const BiomeType* kind : {&BiomeType::Forest(), &BiomeType::Desert()}) {
        popups()->ShowSpecialHousePanel(
            6, [] {}, kind);
        Wait(0.4f);
        auto* panel = popups()->Panel<SpecialHousePanel>(popups()->specialHousePanel);
        EXPECT_EQ(panel->picture->sprite, gc->HousesCollection().GetSprite(*kind, 6, 1)) << kind->name();
        ASSERT_TRUE(Press("special.exit"));
        Wait(0.4f);
    }
}

TEST_F(OffersTest, TheBankShowsItsCapAndUpgradesOnlyWhenAffordable) {
    for (bool canBuild : {true, false}) {
        TearDown();
        SetUp();
        StartFreePlay();
        int upgrades = 0, closes = 0;
        // The numbers are the current cap, the gain and the price: 350 + 250 gives the 600 shown
        // as the next cap, and 20 is the label of the button. Whether the upgrade is affordable is
        // passed in as canBuild.
        popups()->ShowBankPanel(
            canBuild, 350, 250, 20, [&] { ++upgrades; }, [&] { ++closes; });
        Wait(0.4f);
        auto* panel = popups()->Panel<BankPanel>(popups()->bankPanel);
        EXPECT_EQ(panel->maxGoldTxt->text, "350 max");
        EXPECT_EQ(panel->bonusTxt->text, "+250");
        EXPECT_EQ(panel->nextGoldTxt->text, "600 max") << "the cap after the upgrade";
        EXPECT_EQ(LabelOf("bank.upgrade"), "20");
        EXPECT_EQ(Press("bank.upgrade"), canBuild);
        Wait(0.4f);
        EXPECT_EQ(upgrades, canBuild ? 1 : 0);
        // When it cannot be afforded, the refused press must run neither callback, so the bank is
        // not reported as closed.
        EXPECT_EQ(closes, canBuild ? 1 : 0) << "upgrading closes the bank";
    }
}

}  // namespace
