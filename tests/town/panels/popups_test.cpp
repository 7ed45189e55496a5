// Every popup of the town: how it opens (growing in, with or without the backdrop, holding the
// town), and how its close path gives the town back.
#include <gtest/gtest.h>

#include <functional>

#include "panels_fixture.h"
#include "platform/engine/node.h"
#include "town/panels/destroy_panel.h"
#include "town/panels/upgrade_panel_new.h"

using namespace panels_test;

namespace {

// Drives the popups of a running town and judges them by the scale of the window node, the
// backdrop, and the controller's panelIsActive and processInput flags. A test opens a popup
// through the manager or a bar button, lets time pass with Wait, presses a button by its id and
// reads the same signals again. The callbacks handed to the popups belong to the test: they count
// what was reported and in places give town input back themselves. Tests that need several towns
// call TearDown, SetUp and StartFreePlay in that order, so that no popup or flag carries over.
class PopupsTest : public PanelsTest {
protected:
    // Inactive panels are searched too, so a popup is found while it is hidden. A panel without a
    // window of its own is measured by its node, and an unknown name gives nullptr.
    brindle::Node* Window(const char* panel) {
        for (TownPanel* p : brindle::FindObjectsOfType<TownPanel>(true))
            if (std::string(p->panelName()) == panel) return p->window ? p->window.get() : &p->node();
        return nullptr;
    }
    bool Backdrop() { return popups()->blackPanel->activeSelf(); }
    // OpenBuildOffer's callbacks write here by reference, so the log has to outlive the popup.
    // Like closes, it is not cleared when a test restarts the town.
    OfferLog offer;
    int closes = 0;
};

TEST_F(PopupsTest, EachPopupGrowsInHoldsTheTownAndItsCloseGivesItBack) {
    struct Case {
        const char* panel;
        std::function<void()> open;
        const char* closeId;
        bool backdrop;   // the backdrop stands behind it while open
        bool holdsTown;  // panelIsActive is set and town input off while open
    };
    // Each call makes a fresh close callback. It switches processInput back on because the cases
    // that use it switched it off by hand before opening.
    auto count = [this] { return [this] { ++closes, gc->processInput = true; }; };
    const Case cases[] = {
        {"BuildPanel", [this] { OpenBuildOffer(offer, 3, false); }, "build.close", true, true},
        {"UpgradePanelNew",
         [this, count] {
             // This takes the controller's part: town input goes off before the popup is shown.
             // Cases without such a line expect the code they call to do it.
             gc->processInput = false;
             popups()->ShowHouseUpgradePanel(
                 true, 120, 3, 3, 1, &BiomeType::Forest(), [](int32_t) {}, count(), [] {}, true, 1);
         },
         "upgrade.exit", true, true},
        {"MaxLevelPanel",
         [this, count] {
             gc->processInput = false;
             popups()->ShowMaxLevelPanel(false, 3, &BiomeType::Forest(), 2, count(), [] {});
         },
         "maxlevel.exit", true, true},
        {"SpeedUpPanel",
         [this, count] {
             gc->processInput = false;
             popups()->ShowSpeedUpPanel(
                 &BiomeType::Winter(), 0, 1, [] {}, [] {}, count(), 2, 40, 45, true);
         },
         "speedup.close", true, true},
        {"SpecialHousePanel",
         [this] {
             // The one callback passed here is empty, so the processInput check after closing
             // passes only if the town itself gives input back.
             gc->processInput = false;
             popups()->ShowSpecialHousePanel(
                 5, [] {}, &BiomeType::Desert());
         },
         "special.exit", true, true},
        {"BankPanel",
         [this, count] {
             gc->processInput = false;
             popups()->ShowBankPanel(
                 true, 200, 150, 10, [] {}, count());
         },
         "bank.close", true, true},
        {"OptionsPanel", [this] { Press("top.settings"); }, "options.close", true, true},
        {"Vault", [this] { Press("top.vault"); }, "vault.exit", true, true},
        {"GiftPanel", [this] { Press("bottom.gift"); }, "gift.close", true, true},
        {"ConnectionPanel", [this] { popups()->ShowConnectionPanel(); }, "connection.ok", false, true},
        {"LevelUpPanel", [this] { popups()->ShowLvlupPanel(3, 5, [] {}); }, "levelup.claim", true, true},
        {"RewardPanel", [this] { popups()->ShowRewardPanel(100, [] {}); }, "reward.claim", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // The test already has a town from its own SetUp, so that one is taken down first. Every
        // popup then meets a fresh town, and the last SetUp is matched by the TearDown that ends
        // the test.
        TearDown();
        SetUp();
        StartFreePlay();
        c.open();
        Frame();
        // The pointer is used until the end of the case: closing deactivates the window and does
        // not destroy it.
        brindle::Node* w = Window(c.panel);
        ASSERT_NE(w, nullptr);
        EXPECT_LT(w->transform().localScale().x, 0.5f) << "it grows from nothing";
        // Longer than the 0.3 s growth that the next test pins down for the build offer, so the
        // scale has settled.
        Wait(0.55f);
        EXPECT_TRUE(Shows(c.panel)) << Panels();
        EXPECT_NEAR(w->transform().localScale().x, 1.0f, 1e-4f) << "fully grown";
        EXPECT_EQ(Backdrop(), c.backdrop);
        EXPECT_EQ(gc->panelIsActive, c.holdsTown);
        // Checked in one direction only: for a popup that leaves the town alone, nothing is asked
        // of input while it is open.
        if (c.holdsTown) EXPECT_FALSE(gc->processInput);
        Wait(1.0f);  // the controller's loop leaves an open popup as it is
        EXPECT_TRUE(Shows(c.panel));
        EXPECT_EQ(Backdrop(), c.backdrop);

        ASSERT_TRUE(Press(c.closeId));
        Wait(0.6f);
        EXPECT_FALSE(Shows(c.panel)) << Panels();
        EXPECT_FALSE(w->activeInHierarchy()) << "deactivated once shrunk";
        EXPECT_FALSE(Backdrop());
        EXPECT_FALSE(gc->panelIsActive);
        EXPECT_TRUE(gc->processInput) << "the town takes taps again";
        EXPECT_FALSE(Press(c.closeId)) << "a closed popup has no live buttons";
    }
}

// Brackets the animation from both sides: unfinished after 0.2 s, done after 0.2 + 0.12 = 0.32 s,
// for growing and for shrinking. The scale is compared with exactly 1, so the growth has to end on
// its target and not merely near it.
TEST_F(PopupsTest, AnOfferGrowsOverAThirdOfASecondAndShrinksAsFast) {
    StartFreePlay();
    OpenBuildOffer(offer, 3);  // waits 0.4 s
    brindle::Node* w = Window("BuildPanel");
    EXPECT_EQ(w->transform().localScale().x, 1.0f);
    TearDown();
    SetUp();
    StartFreePlay();
    gc->processInput = false;
    popups()->ShowHouseBuildPanel(
        true, 0, 3, &BiomeType::Forest(), [](int32_t) {}, [](int32_t) {}, [] {}, [] {});
    // The earlier window belonged to the town that was taken down, so it has to be looked up
    // again.
    w = Window("BuildPanel");
    Wait(0.2f);
    EXPECT_GT(w->transform().localScale().x, 0.3f);
    EXPECT_NE(w->transform().localScale().x, 1.0f) << "still growing at 0.2 s";
    Wait(0.12f);
    EXPECT_EQ(w->transform().localScale().x, 1.0f) << "grown at 0.3 s";
    ASSERT_TRUE(Press("build.close"));
    Wait(0.2f);
    EXPECT_TRUE(w->activeSelf()) << "still shrinking";
    Wait(0.12f);
    EXPECT_FALSE(w->activeSelf());
}

// Both presses go to the same button object with no frame between them, so the second arrives
// while the popup has not yet shrunk away.
TEST_F(PopupsTest, ASecondPressOfACloseButtonClosesOnce) {
    StartFreePlay();
    OpenBuildOffer(offer);
    brindle::Button* close = ButtonOf("build.close");
    ASSERT_NE(close, nullptr);
    close->Press();
    close->Press();
    Wait(0.4f);
    // The close button reports through the callback that gives input back. The other one would
    // keep the town held, so its count must stay 0.
    EXPECT_EQ(offer.closedArea, 1);
    EXPECT_EQ(offer.closedHouse, 0);
}

// The card's close callback must run only when the card is really finished. After "no" or "close"
// the card returns, closes stays 0 and the town is still held; after "yes" both destroyed and
// closes are 1 and the town is free.
TEST_F(PopupsTest, TheDemolitionConfirmationStandsOverItsCardAndGoesBack) {
    struct Case {
        const char* answer;
        int destroyed;
        bool cardAfter;  // the card is open again afterwards
    };
    for (Case c :
         {Case{"destroy.no", 0, true}, Case{"destroy.close", 0, true}, Case{"destroy.yes", 1, false}}) {
        SCOPED_TRACE(c.answer);
        TearDown();
        SetUp();
        StartFreePlay();
        int destroyed = 0;
        // This is a fixture member and survives the restart above, so without the reset the "yes"
        // count could leak into a later case.
        closes = 0;
        gc->processInput = false;
        popups()->ShowHouseUpgradePanel(
            true, 120, 3, 3, 1, &BiomeType::Forest(), [](int32_t) {},
            [this] { ++closes, gc->processInput = true; }, [&destroyed] { ++destroyed; }, true, 1);
        Wait(0.4f);
        ASSERT_TRUE(Press("upgrade.destroy"));
        Wait(0.4f);
        EXPECT_TRUE(Shows("DestroyPanel"));
        EXPECT_FALSE(Shows("UpgradePanelNew")) << "the card shrinks away at once";
        EXPECT_TRUE(gc->panelIsActive);
        EXPECT_FALSE(gc->processInput);
        ASSERT_TRUE(Press(c.answer));
        Wait(0.4f);
        EXPECT_FALSE(Shows("DestroyPanel"));
        EXPECT_EQ(destroyed, c.destroyed);
        EXPECT_EQ(Shows("UpgradePanelNew"), c.cardAfter) << Panels();
        EXPECT_EQ(closes, c.cardAfter ? 0 : 1);
        EXPECT_EQ(gc->panelIsActive, c.cardAfter);
        EXPECT_EQ(gc->processInput, !c.cardAfter);
        EXPECT_EQ(popups()->blackPanel->activeSelf(), c.cardAfter);
    }
}

// Here the popup goes away without its close button, so the open state has to be cleared by
// HideAllPanels and not by the usual close path.
TEST_F(PopupsTest, HidingAllPopupsForgetsTheirOpenState) {
    StartFreePlay();
    OpenBuildOffer(offer);
    popups()->HideAllPanels();
    Frame();
    Frame();
    EXPECT_FALSE(Shows("BuildPanel"));
    EXPECT_FALSE(TownPanel::AnyPopupOpen());
    // Nothing holds the town, so the controller takes the backdrop away and input comes back.
    EXPECT_FALSE(popups()->blackPanel->activeSelf());
    EXPECT_TRUE(gc->processInput);
}

TEST_F(PopupsTest, ADriverListsTheBarsAndOpenPopupsByClassName) {
    StartFreePlay();
    // With no popup open the whole list is compared, order included. Once the offer is open only
    // membership is checked, since one popup adds several names: the panel and the page it shows.
    EXPECT_EQ(TownPanel::VisiblePanels(), (std::vector<std::string>{"TopPanel", "BottomPanel"}));
    OpenBuildOffer(offer);
    auto shown = TownPanel::VisiblePanels();
    for (const char* name : {"TopPanel", "BottomPanel", "BuildPanel", "BuildHousePanel"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
    EXPECT_FALSE(Shows("BuildAreaPanel")) << "the garden page waits behind its tab";
    ASSERT_TRUE(Press("build.gardens"));
    EXPECT_TRUE(Shows("BuildAreaPanel"));
    EXPECT_FALSE(Shows("BuildHousePanel"));
}

}  // namespace
