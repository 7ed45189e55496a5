// The small display pieces of the bars and popups: the number label, the greying of disabled
// buttons, the gliding fill, and what the top bar shows and hides.
#include <gtest/gtest.h>

#include "panels_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "town/dynamic_filled_image.h"
#include "town/panels/button_grayer.h"
#include "town/panels/dynamic_int_text.h"
#include "town/panels/level_panel.h"
#include "town/panels/panel_kit.h"

using namespace panels_test;

namespace {

// Exercises display components inside a live town, where they get their frames as in play. Tests
// of a single widget build it with panel_kit under the top bar, set it up and read back its text,
// colour or fill; the others call the controller's own bars and look at the resulting labels,
// sprites and buttons. Some effects are immediate and others need a frame or a glide to finish, so
// where Frame and Wait stand is part of what is tested.
class WidgetsTest : public PanelsTest {
protected:
    // The node is reached through the controller, so a test starts the town before asking for it.
    brindle::Node* Root() { return &gc->topPanel->node(); }
};

TEST_F(WidgetsTest, ANumberLabelShowsTheFlooredValueBetweenItsPrefixAndPostfix) {
    StartFreePlay();
    struct Case {
        const char* prefix;
        const char* postfix;
        float value;
        const char* shown;
    };
    // Rounding goes down, not towards zero: 12.9 shows 12, 0.2 shows 0, and -1.5 shows -2 where a
    // plain cast would give -1.
    for (Case c : {Case{"", "", 12.9f, "12"}, Case{"x", "", 3.0f, "x3"}, Case{"", " max", 250.5f, "250 max"},
                   Case{"+", "!", 0.2f, "+0!"}, Case{"", "", -1.5f, "-2"}}) {
        brindle::Text* t =
            panel_kit::Label("Number", Root(), brindle::UiPlace::Centered({}, {200, 50}), "", 30);
        auto* n = t->node().AddComponent<DynamicIntText>();
        // Both strings are set before the frame that runs Start; after it, each use flag must say
        // whether its string is non-empty.
        n->prefix = c.prefix;
        n->postfix = c.postfix;
        Frame();  // Start
        EXPECT_EQ(n->usePrefix, std::string(c.prefix).size() > 0);
        EXPECT_EQ(n->usePostifx, std::string(c.postfix).size() > 0);
        n->SetValue(c.value);
        EXPECT_EQ(t->text, c.shown) << "at once, no animation";
        // Only the shown text is rounded: after 12.9 the label reads 12 while value still holds
        // 12.9.
        EXPECT_EQ(n->value, c.value);
    }
}

TEST_F(WidgetsTest, ADisabledButtonFadesItsLabelAndIconToFourTenths) {
    StartFreePlay();
    brindle::Button* b =
        panel_kit::ActionButton("test.grayed", Root(), brindle::UiPlace::Centered({}, {300, 100}),
                                panel_kit::kGreen, "OK", "icon/coin");
    auto* grayer = b->node().AddComponent<ButtonGrayer>();
    // The grayer is handed neither label nor icon; after this frame it must have found both by
    // itself.
    Frame();
    ASSERT_TRUE(grayer->text);
    ASSERT_TRUE(grayer->picture) << "the icon on the second child";
    // Going off, on and off again shows that the fade is undone and can be repeated. Nothing
    // notifies the grayer: it has to notice the changed flag within one frame.
    for (bool enabled : {false, true, false}) {
        b->interactable = enabled;
        Frame();
        const float alpha = enabled ? 1.0f : ButtonGrayer::kDisabledAlpha;
        EXPECT_FLOAT_EQ(grayer->text->color.a, alpha);
        EXPECT_FLOAT_EQ(grayer->picture->color.a, alpha);
    }
}

TEST_F(WidgetsTest, AFillGlidesToItsAmountOverASecondAndANewAmountTakesOver) {
    StartFreePlay();
    DynamicFilledImage* bar = panel_kit::Bar("TestBar", Root(), brindle::UiPlace::Centered({}, {300, 40}));
    brindle::Image* img = bar->image.get();
    // Sets a known start without a glide, so the halfway bounds below depend only on the move from
    // 0 to 0.8.
    bar->SetFillNow(0);
    bar->SetFill(0.8f);
    Wait(0.5f);
    EXPECT_GT(img->fillAmount, 0.1f);
    EXPECT_LT(img->fillAmount, 0.8f);
    bar->SetFill(0.2f);  // the running glide stops and the new one starts from here
    // Slightly more than the one-second glide. If the first glide were still running, it would
    // pull the fill towards 0.8 instead.
    Wait(1.05f);
    EXPECT_NEAR(img->fillAmount, 0.2f, 1e-4f);
    bar->SetFill(3.0f);
    Wait(1.05f);
    EXPECT_EQ(img->fillAmount, 1.0f) << "kept within 0..1";
}

TEST_F(WidgetsTest, TheTopBarShowsTheTownsNumbersAndHidesItsControlsForAMinigame) {
    StartFreePlay();
    TopPanel* top = gc->topPanel.get();
    // Coins and income lose their fraction on the way to the label: 123.9 reads 123 and 18.6 reads
    // 18/min.
    top->Setup(123.9f, 7, 18.6f, 3, 0.5f, 42, "Iris Creek");
    EXPECT_EQ(top->coinsTxt->text, "123");
    EXPECT_EQ(top->incomeTxt->text, "18/min");
    EXPECT_EQ(top->diamondsTxt->text->text, "7");
    EXPECT_EQ(top->levelPanel->lvlText->text, "Lvl 3");
    EXPECT_EQ(top->levelPanel->populationText->text, "42");
    EXPECT_EQ(top->cityNameTxt->text, "Iris Creek");
    EXPECT_EQ(top->coinImg->sprite, top->normalCoins);
    // One coin past the cap is enough to swap the coin picture.
    top->Setup(static_cast<float>(gc->MaxGold() + 1), 7, 18, 3, 0.5f, 42, "Iris Creek");
    EXPECT_EQ(top->coinImg->sprite, top->bonusCoins) << "coins above the cap";

    top->HideForMinigame();
    // A button that is hidden with its bar is not found by id, so nullptr here means it is off the
    // screen.
    for (const char* id : {"top.settings", "top.rank", "top.vault", "top.diamonds", "top.mowing"})
        EXPECT_EQ(ButtonOf(id), nullptr) << id;
    EXPECT_FALSE(top->levelPanel->node().activeInHierarchy());
    EXPECT_FALSE(top->coinsGroup->activeInHierarchy());
    top->ShowAfterMinigame();
    Frame();
    for (const char* id : {"top.settings", "top.rank", "top.vault", "top.diamonds", "top.mowing"})
        EXPECT_NE(ButtonOf(id), nullptr) << id;
}

TEST_F(WidgetsTest, TheBottomMenuHidesItsTabsForAMinigame) {
    StartFreePlay();
    // No frame passes between these calls and the checks, so hiding and showing the tabs must take
    // effect at once.
    gc->bottomPanel->HideForMiniGame();
    for (const char* id : {"bottom.encyclopedia", "bottom.tasks", "bottom.town", "bottom.gift"})
        EXPECT_EQ(ButtonOf(id), nullptr) << id;
    gc->bottomPanel->ShowAfterMiniGame();
    for (const char* id : {"bottom.encyclopedia", "bottom.tasks", "bottom.town", "bottom.gift"})
        EXPECT_TRUE(Usable(id)) << id;
}

TEST_F(WidgetsTest, TheGiftTabWearsABadgeUntilTheGiftIsTaken) {
    StartFreePlay();
    Frame();
    EXPECT_TRUE(gc->bottomPanel->giftBadge->activeSelf());
    // The grant is called directly, without opening the gift popup; the badge has to follow the
    // town's state within a frame.
    gc->GiftFromCreatorsGranted();
    Frame();
    EXPECT_FALSE(gc->bottomPanel->giftBadge->activeSelf());
}

}  // namespace
