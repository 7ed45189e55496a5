// The upgrade puzzle as the town plays it: start, the bar, drops and returns to the bar,
// progress, completion and its celebration, the skip, and the pause and restart buttons.
#include "gameplay_fixture.h"
#include "packing/level_solver.h"
#include "packing/sprite_material.h"
#include "packing/tutorial_controller.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "ui/ui_button.h"

namespace packing_test {
namespace {

using namespace Packing;
using brindle::Vec2;
using brindle::Vec3;

// A level of twelve pieces two cells wide: more than the bar shows at once.
std::string TwelveWidePieces() {
    std::string level = R"({"title": "Many", "location": "kitchen",
        "container": {"kind": "chest", "grids": [{"size": "Small", "columns": 6, "rows": 4, "position": [0, 0]}]},
        "items": [)";
    // The comma goes in front of every piece but the first, because JSON allows none after the
    // last.
    for (int i = 0; i < 12; ++i)
        level += std::string(i ? "," : "") + R"({"kind": "books", "size": "Small", "shape": ["##"]})";
    return level + "]}";
}

// A missing entry counts as not shown. The check reads the entry's own switch and not whether its
// parents are active.
bool Shown(const ItemsBarItem* entry) {
    return entry && entry->node().activeSelf();
}

TEST_F(GameplayTest, StartingFillsTheBarWithTheLooseFurnitureAndOffersTheSkip) {
    Start(LevelFrom(kThreePieces));
    ASSERT_NE(Level(), nullptr);
    EXPECT_FLOAT_EQ(Level()->node().transform().localPosition().y, LevelSpawner::kShownY)
        << "slid up into view";
    EXPECT_EQ(Bar()->entries().size(), 4u) << "an entry for every item";
    // Items keep the order of the level text: 0 is the lamp, 1 the box, 2 the ball and 3 the
    // clock. The clock lives on the grid, so the loop stops before it.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ItemAt(i)->State, Item::States::OnBar);
        EXPECT_FALSE(ItemAt(i)->node().activeSelf()) << "loose furniture waits in the bar";
        EXPECT_TRUE(Shown(Bar()->GetItemBarForItem(*ItemAt(i))));
    }
    Item* clock = ItemAt(3);
    EXPECT_EQ(clock->State, Item::States::OnGrid);
    EXPECT_EQ(Grid()->ItemAt(2, 1), clock);
    // The clock has an entry like the others, but a hidden one, so counting entries does not tell
    // how many slots can be seen.
    EXPECT_FALSE(Shown(Bar()->GetItemBarForItem(*clock)));
    EXPECT_EQ(clock->SpriteRenderer()->color, SpriteMaterial::kColorChangeTint) << "tinted as already inside";
    EXPECT_TRUE(Drag()->IsActive());
    EXPECT_FLOAT_EQ(View()->progressFill(), 0);
    brindle::Button* skip = brindle::Button::FindById(GameplayState::kSkipButtonId);
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->IsUsable());
    EXPECT_EQ(state->skipText->text, "SKIP");
    EXPECT_FALSE(View()->hintShown());
    EXPECT_EQ(handedBack, 0);
}

TEST_F(GameplayTest, APiecePulledUpOutOfTheBarAndDroppedOnFreeCellsLandsAndCounts) {
    Start(LevelFrom(kThreePieces));
    Item* lamp = ItemAt(0);
    // The lamp is let go 0.4 units right of its cells and 0.3 above them, so the check of the
    // cells also covers the snap.
    PullTo(*lamp, OnCell(*Grid(), *lamp, 0, 0) + Vec3{0.4f, 0.3f, 0});
    EXPECT_TRUE(lamp->node().activeSelf());
    EXPECT_EQ(log.Count(PackingSound::ItemMove), 1) << "the pull from the bar";
    Seconds(0.35f);
    EXPECT_EQ(lamp->State, Item::States::OnGrid);
    EXPECT_EQ(Grid()->ItemAt(0, 0), lamp);
    EXPECT_EQ(Grid()->ItemAt(0, 1), lamp);
    EXPECT_EQ(log.Count(PackingSound::ItemPlace), 1);
    // The fill of the progress bar is animated after the piece has landed, so it needs time of its
    // own before its value can be read.
    Seconds(0.25f);
    EXPECT_NEAR(View()->progressFill(), 1.0f / 3, 1e-3f) << "one of three pieces of furniture";
    EXPECT_FALSE(Shown(Bar()->GetItemBarForItem(*lamp)));
    // Taking it out again lowers the bar.
    const Vec2 on = ToScreen(lamp->transform().position());
    Press(on);
    // Pressing a placed piece takes it out at once, and the progress falls while it is still held.
    // Letting go at the same point puts it back on its cells.
    EXPECT_EQ(lamp->State, Item::States::Dragging);
    Seconds(0.25f);
    EXPECT_NEAR(View()->progressFill(), 0, 1e-3f);
    Release(on);
    Seconds(0.35f);
    EXPECT_EQ(lamp->State, Item::States::OnGrid);
    EXPECT_EQ(log.Count(PackingSound::ItemPlace), 2)
        << "furniture taken out and put in again is placed again";
}

TEST_F(GameplayTest, APieceThatFitsNowhereFliesBackToItsOwnSlotWhichTheBarKeepsOpen) {
    Start(LevelFrom(kThreePieces));
    Item* box = ItemAt(1);
    Item* ball = ItemAt(2);
    const Vec2 ballSlot = Slot(*ball);
    const Vec2 boxSlot = Slot(*box);
    // Over the clock's row: the right half of the box lands on the clock. While it is in the
    // player's hand its slot closes up.
    const Vec2 from = Slot(*box);
    Press(from);
    MoveTo(from + Vec2{0, 30});
    // The ball comes after the box in the row, so when the gap left by the box closes the ball is
    // drawn to the left, here by more than 20 pixels.
    Seconds(0.4f);
    const float closed = Slot(*ball).x;
    EXPECT_LT(closed, ballSlot.x - 20);
    // With its first cell on (1, 1) the box also needs (2, 1), where the clock stands, so the grid
    // refuses the whole piece.
    const Vec2 to = ToScreen(OnCell(*Grid(), *box, 1, 1));
    for (int i = 1; i <= 8; ++i)
        MoveTo(from + Vec2{0, 30} + (to - from - Vec2{0, 30}) * (static_cast<float>(i) / 8));
    Release(to);
    // The state changes to OnBar as soon as the drop is refused, although the node is still
    // visible and flying. State alone therefore does not say whether a piece is already hidden in
    // the bar.
    EXPECT_EQ(box->State, Item::States::OnBar);
    EXPECT_TRUE(box->node().activeSelf()) << "on its way back";
    EXPECT_TRUE(box->IsMoving());
    Seconds(0.33f);
    // Still in flight, and the row has opened its slot again.
    EXPECT_TRUE(box->node().activeSelf());
    EXPECT_NEAR(Slot(*ball).x, ballSlot.x, 1.0f);
    const Vec2 flying = ToScreen(box->transform().position());
    // Screen y grows upward, so a smaller y means that the box has come down from the grid towards
    // the bar.
    EXPECT_LT(flying.y, ToScreen(OnCell(*Grid(), *box, 1, 1)).y);
    Seconds(0.25f);
    EXPECT_FALSE(box->node().activeSelf()) << "hidden in its slot";
    // The scale must be one again by the time the box is hidden, or the next pull would bring it
    // out at the wrong size.
    EXPECT_EQ(box->transform().localScale(), (Vec3{1, 1, 1}));
    Frames(2);
    EXPECT_TRUE(Shown(Bar()->GetItemBarForItem(*box)));
    EXPECT_NEAR(Slot(*box).x, boxSlot.x, 1.0f) << "its own slot";
    // The free half of the refused place must stay empty: a piece that does not fit leaves no cell
    // taken behind it.
    EXPECT_EQ(Grid()->ItemAt(1, 1), nullptr);
    EXPECT_EQ(Grid()->ItemAt(2, 1), ItemAt(3));
}

TEST_F(GameplayTest, TheBarCentresARowNarrowerThanItselfAndScrollsAWiderOne) {
    Start(LevelFrom(kThreePieces));
    Frames(2);
    auto* viewport = Bar()->_scrollRect->viewport.get();
    auto vc = viewport->GetScreenCorners();
    const float middle = (vc[0].x + vc[2].x) / 2;
    // The limits start far outside the screen so that the first slot replaces both. The clock's
    // hidden entry is left out, as it takes no part in the visible row.
    float left = 1e9f, right = -1e9f;
    for (size_t i = 0; i < 3; ++i) {
        auto c =
            Bar()->GetItemBarForItem(*ItemAt(i))->GetComponent<brindle::RectTransform>()->GetScreenCorners();
        left = std::min(left, c[0].x);
        right = std::max(right, c[2].x);
    }
    EXPECT_NEAR((left + right) / 2, middle, 1.5f);
    // Entries in list order, 72 units apart.
    const float scale = viewport->canvas()->scaleFactor();
    auto lamp =
        Bar()->GetItemBarForItem(*ItemAt(0))->GetComponent<brindle::RectTransform>()->GetScreenCorners();
    auto box =
        Bar()->GetItemBarForItem(*ItemAt(1))->GetComponent<brindle::RectTransform>()->GetScreenCorners();
    EXPECT_NEAR(box[0].x - lamp[2].x, 72 * scale, 1.0f);

    // Twelve wide pieces are wider than the bar: the row starts at its left end.
    Start(LevelFrom(TwelveWidePieces()));
    Frames(2);
    auto content = Bar()->_scrollRect->content.get();
    EXPECT_GT(content->sizeDelta.x, viewport->size().x);
    auto first = Bar()->GetItemBarForItem(*ItemAt(0))->GetComponent<brindle::RectTransform>();
    // An anchored x of half the slot's width puts the slot's left edge at the very start of the
    // content.
    EXPECT_NEAR(first->anchoredPosition.x, first->sizeDelta.x / 2, 0.5f) << "no margin";
}

TEST_F(GameplayTest, ADragOnTheBarThatStartsSidewaysScrollsTheWholeGestureAndPicksNothing) {
    Start(LevelFrom(TwelveWidePieces()));
    Frames(2);
    const float before = Bar()->_scrollRect->horizontalNormalizedPosition();
    const Vec2 from = Slot(*ItemAt(2));
    Press(from);
    // The first step goes 40 pixels left and 2 up, about 3 degrees from sideways. That decides the
    // gesture as a scroll, and the 360 pixels straight up that follow do not change the decision.
    MoveTo(from + Vec2{-40, 2});
    MoveTo(from + Vec2{-80, 4});
    // Then straight up: too late to pick.
    for (int i = 1; i <= 6; ++i) MoveTo(from + Vec2{-80, 4 + 60.0f * static_cast<float>(i)});
    Release(from + Vec2{-80, 364});
    // An item's node becomes active when it is pulled out of the bar, so nodes that are all
    // inactive mean that nothing was picked.
    for (Item* item : Level()->Items()) EXPECT_FALSE(item->node().activeSelf());
    EXPECT_GT(Bar()->_scrollRect->horizontalNormalizedPosition(), before) << "the bar scrolled";
    EXPECT_EQ(log.Count(PackingSound::ItemMove), 0);
}

TEST_F(GameplayTest, PullingUpwardIsPickingOnlyFartherThanTwentyDegreesFromSideways) {
    struct Case {
        Vec2 step;
        bool up;
    };
    // The limit lies between two of the cases: a step of (10, 4) rises at 21.8 degrees and picks,
    // while (10, 3.5) rises at 19.3 and scrolls. Left and right are treated alike, and a step down
    // never picks, however steep it is.
    for (const Case& c :
         {Case{{0, 10}, true}, Case{{10, 4}, true}, Case{{10, 3.5f}, false}, Case{{-10, 4}, true},
          Case{{-10, 3}, false}, Case{{3, -10}, false}, Case{{10, 0}, false}})
        EXPECT_EQ(ItemsBarItem::PointsUpward(c.step), c.up) << c.step.x << ", " << c.step.y;
}

TEST_F(GameplayTest, TutorialLevelsShowTheirHintAndNeverOfferTheSkip) {
    struct Case {
        const char* flags;
        const char* hint;
    };
    // The third case sets both flags and expects the message about putting furniture inside, so
    // that one takes precedence over the one about shifting.
    const Case cases[] = {
        {R"("showPutItemsTutorialMessage": true)", "PUT ALL FURNITURE INSIDE"},
        {R"("showDragItemsTutorialMessage": true, "itemToShift": 3)", "YOU CAN SHIFT ELEMENTS TO MAKE SPACE"},
        {R"("showPutItemsTutorialMessage": true, "showDragItemsTutorialMessage": true)",
         "PUT ALL FURNITURE INSIDE"},
        {R"("itemToShift": 3)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        std::string level = kThreePieces;
        // The last closing brace in the text is that of the level itself. The inserted piece
        // begins with a comma, which makes the tutorial one more member after the items.
        level.insert(level.rfind('}'),
                     std::string(R"(, "tutorial": {"itemToPut": 0, "grid": 0, )") + c.flags + "}");
        Start(LevelFrom(level));
        ASSERT_NE(Level()->Tutorial(), nullptr);
        EXPECT_FALSE(state->skipBtn->node().activeSelf());
        // The lookup by id does not find a hidden button, so code that uses the skip by its id
        // must expect null in a tutorial level.
        EXPECT_EQ(brindle::Button::FindById(GameplayState::kSkipButtonId), nullptr);
        Seconds(0.4f);
        EXPECT_EQ(View()->hintShown(), *c.hint != 0);
        if (*c.hint) {
            EXPECT_EQ(View()->hintText(), c.hint);
        }
    }
    // A level without a tutorial after them offers the skip again and hides the hint.
    Start(LevelFrom(kThreePieces));
    // The cases before this hid the skip and showed hints in the same scene, so this checks that
    // Start undoes what an earlier level left behind.
    EXPECT_TRUE(state->skipBtn->node().activeSelf());
    EXPECT_FALSE(View()->hintShown());
}

TEST_F(GameplayTest, WhenEverythingIsInsideTheCelebrationPlaysAndTheTownHearsOnce) {
    Start(LevelFrom(kThreePieces));
    LevelSolution answer = LevelSolver::Solve(*Level());
    ASSERT_TRUE(answer.solved);
    // The last piece is dropped by the player; the others were put there already.
    const SolutionStep last = answer.steps.back();
    // The solver's last step is kept back for the player. Applying the full answer would complete
    // the level before the drag that this test is about.
    answer.steps.pop_back();
    ASSERT_TRUE(LevelSolver::Apply(*Level(), answer));
    Item* piece = ItemAt(static_cast<size_t>(last.item));
    PullTo(*piece, last.position);
    EXPECT_TRUE(Drag()->IsActive()) << "the snap is still running";
    Seconds(0.3f);
    // Completion is noticed some time after the snap, so the test waits for the drag system to go
    // off and measures the rest of the celebration from there.
    RunUntil([&] { return !Drag()->IsActive(); }, 10);
    EXPECT_FALSE(Drag()->IsActive());
    EXPECT_FALSE(state->itemsBar->activeSelf()) << "the bar goes away";
    EXPECT_EQ(log.Count(PackingSound::Success), 0);
    Seconds(0.2f);
    EXPECT_EQ(log.Count(PackingSound::Success), 1);
    const float y = ItemAt(0)->transform().localPosition().y;
    Seconds(0.1f);
    EXPECT_NE(ItemAt(0)->transform().localPosition().y, y) << "the items jump";
    // Together with the waits above this makes 2.9 seconds since the drag system went off, and the
    // town has not been called yet. The next 0.4 seconds bring the call, so the celebration lasts
    // between 2.9 and 3.3 seconds.
    Seconds(2.6f);
    EXPECT_EQ(handedBack, 0);
    EXPECT_TRUE(log.calls.empty());
    Seconds(0.4f);
    EXPECT_EQ(handedBack, 1);
    ASSERT_EQ(log.calls.size(), 1u);
    // The advert belongs to the end of the celebration: the list of calls was still empty just
    // before the hand-back.
    EXPECT_EQ(log.calls[0], "interstitial AfterGame");
    EXPECT_TRUE(state->handedBack());
    // Five more seconds show that neither the sound nor the hand-back is repeated when nobody
    // starts a new level.
    Seconds(5);
    EXPECT_EQ(handedBack, 1);
    EXPECT_EQ(log.Count(PackingSound::Success), 1);
}

TEST_F(GameplayTest, TheSkipPlaysARewardedAdvertLogsItAndHandsBackWhenItPays) {
    Start(LevelFrom(kThreePieces));
    log.advertPays = false;
    ASSERT_TRUE(brindle::Button::FindById(GameplayState::kSkipButtonId)->Press());
    // The skip is logged when it is pressed, whether or not the advert pays. The order is checked
    // too, with the advert first.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"rewarded", "skip logged",
                                                   "rewarded event SkippingUpgradeMiniGame"}));
    Frames(5);
    EXPECT_EQ(handedBack, 0) << "an advert cut short leaves the puzzle running";
    EXPECT_TRUE(Drag()->IsActive());
    log.advertPays = true;
    log.calls.clear();
    ASSERT_TRUE(brindle::Button::FindById(GameplayState::kSkipButtonId)->Press());
    // The calls were cleared before this second press. Listeners added again by the first press
    // would make this count larger than three.
    EXPECT_EQ(log.calls.size(), 3u) << "the listeners were added once";
    EXPECT_EQ(handedBack, 1);
    EXPECT_FALSE(Drag()->IsActive());
}

TEST_F(GameplayTest, TheLastDropAndAPaidSkipTogetherHandBackOnce) {
    Start(LevelFrom(kThreePieces));
    LevelSolution answer = LevelSolver::Solve(*Level());
    ASSERT_TRUE(answer.solved);
    // With the advert held, its callback is kept in pendingAdvert, so the test can let it finish
    // at a moment of its choice.
    log.holdAdvert = true;
    ASSERT_TRUE(brindle::Button::FindById(GameplayState::kSkipButtonId)->Press());
    ASSERT_TRUE(log.pendingAdvert);
    ASSERT_TRUE(LevelSolver::Apply(*Level(), answer));
    // The state needs a frame to see that all pieces are inside, since Apply changes the items
    // without a drag.
    Frame();
    EXPECT_FALSE(Drag()->IsActive()) << "complete";
    // The advert pays out while the celebration runs, and the celebration ends later.
    log.pendingAdvert(true);
    EXPECT_EQ(handedBack, 1);
    // Four seconds are more than the celebration takes, so its own ending falls in this wait and
    // must find the hand-back already done.
    Seconds(4);
    EXPECT_EQ(handedBack, 1);
}

TEST_F(GameplayTest, OnlyLooseFurnitureCountsForProgress) {
    Start(LevelFrom(kThreePieces));
    Item* clock = ItemAt(3);
    // Sliding the clock along its row moves nothing on the bar.
    const Vec2 from = ToScreen(clock->transform().position());
    // The name has to be qualified, because the fixture's Drag() accessor hides the gesture helper
    // of the same name in the base class.
    PackingTest::Drag(from, from - Vec2{200, 0});
    Seconds(0.5f);
    EXPECT_EQ(clock->State, Item::States::OnGrid);
    EXPECT_FLOAT_EQ(View()->progressFill(), 0);
    // The first check reads what the bar displays and this one the value the state holds, so a
    // correct value that is drawn wrongly, or the reverse, would be noticed.
    EXPECT_FLOAT_EQ(state->progress(), 0);
}

TEST_F(GameplayTest, AnItemThatNoGridTakesAtTheStartWaitsAndTheLevelNeverCompletes) {
    // The clock is put on the cell the fixed box already holds.
    std::string level = R"({"title": "Blocked", "location": "kitchen",
        "container": {"kind": "chest", "grids": [{"size": "Big", "columns": 2, "rows": 1, "position": [0, 0]}]},
        "items": [
            {"kind": "ball", "size": "Big", "shape": ["#"]},
            {"kind": "box", "size": "Big", "shape": ["#"], "behaviour": "Static", "grid": 0, "cell": [0, 0]},
            {"kind": "clock", "size": "Big", "shape": ["#"], "behaviour": "OnGrid", "grid": 0, "cell": [0, 0]}]})";
    Start(LevelFrom(level));
    // The box took the cell first, so the clock is refused and waits with the state OnBar although
    // its behaviour is OnGrid.
    EXPECT_EQ(ItemAt(2)->State, Item::States::OnBar);
    // Loose furniture that waits in the bar is switched off, so the ball is activated by hand
    // before it is placed without a drag. It is the one loose piece here, and yet the level must
    // not complete while the clock is on no grid.
    ItemAt(0)->node().SetActive(true);
    ItemAt(0)->transform().SetPosition(Grid()->CellToWorldPosition(1, 0));
    ASSERT_TRUE(Grid()->TryToPutItemOnGrid(*ItemAt(0), nullptr, false));
    ItemAt(0)->SetState(Item::States::OnGrid);
    // The wait is longer than a whole celebration, so a completion that began by mistake would
    // have reached the hand-back by now.
    Seconds(4);
    EXPECT_TRUE(Drag()->IsActive());
    EXPECT_EQ(handedBack, 0);
}

TEST_F(GameplayTest, PauseFreezesThePuzzleContinueResumesItAndRestartSetsItUpAgain) {
    Start(LevelFrom(kThreePieces));
    Item* lamp = ItemAt(0);
    PullTo(*lamp, OnCell(*Grid(), *lamp, 0, 0));
    Seconds(0.4f);
    ASSERT_EQ(lamp->State, Item::States::OnGrid);

    ASSERT_TRUE(brindle::Button::FindById("gameplay.pause")->Press());
    Seconds(0.4f);  // the button's squash, then its press
    EXPECT_TRUE(state->paused());
    EXPECT_FALSE(Drag()->IsActive());
    EXPECT_TRUE(View()->_pauseBackdrop->node().activeSelf());
    Seconds(0.5f);
    EXPECT_NEAR(View()->_continueButton->node().transform().localScale().x, 1, 1e-3f);
    // While paused a press on the lamp takes nothing.
    Press(ToScreen(lamp->transform().position()));
    // The lamp lies on the grid under the pointer and could be picked at any other time, so it is
    // the pause that keeps it in place.
    EXPECT_EQ(Drag()->currentItem(), nullptr);
    Release(ToScreen(lamp->transform().position()));

    ASSERT_TRUE(brindle::Button::FindById("gameplay.continue")->Press());
    Seconds(0.4f);
    EXPECT_FALSE(state->paused());
    EXPECT_TRUE(Drag()->IsActive());
    EXPECT_FALSE(View()->_pauseBackdrop->node().activeSelf());

    ASSERT_TRUE(brindle::Button::FindById("gameplay.restart")->Press());
    Seconds(0.4f);
    // These are the waits that Start() makes, needed here because restart builds the level and
    // slides it in again without the fixture's help.
    Frames(2);
    Seconds(LevelSpawner::kSlideInDuration);
    // Just the address is compared. The lamp belongs to the copy that was replaced and must not be
    // read after the restart.
    EXPECT_NE(Level()->Items()[0], lamp) << "a new copy of the level";
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ItemAt(i)->State, Item::States::OnBar);
    EXPECT_FLOAT_EQ(View()->progressFill(), 0);
    EXPECT_TRUE(Drag()->IsActive());
    log.calls.clear();
    ASSERT_TRUE(brindle::Button::FindById(GameplayState::kSkipButtonId)->Press());
    EXPECT_EQ(log.calls.size(), 3u) << "the skip's listeners were not added twice";
    // Restart takes no callback, so this also shows that the one given to StartGameplay is kept
    // for the new copy.
    EXPECT_EQ(handedBack, 1);
}

TEST_F(GameplayTest, TheButtonsDoNothingOnceTheCelebrationHasBegun) {
    Start(LevelFrom(kThreePieces));
    LevelSolution answer = LevelSolver::Solve(*Level());
    ASSERT_TRUE(LevelSolver::Apply(*Level(), answer));
    Frames(2);
    GameLevel* level = Level();
    // Press() still returns true here: the button accepts the press, and it is the state that
    // ignores it once the level is complete.
    ASSERT_TRUE(brindle::Button::FindById("gameplay.restart")->Press());
    ASSERT_TRUE(brindle::Button::FindById("gameplay.pause")->Press());
    // The press takes effect after the button's squash, so the checks must wait for that or they
    // would pass too early.
    Seconds(0.5f);
    EXPECT_EQ(Level(), level);
    EXPECT_FALSE(state->paused());
    Seconds(3);
    EXPECT_EQ(handedBack, 1);
}

TEST_F(GameplayTest, TheViewsTitleProgressAndEndingButtonsBehaveAsTheShellExpects) {
    Start(LevelFrom(kThreePieces));
    GameplayViewController* v = View();
    v->SetLevel(0, 1);
    EXPECT_EQ(v->_levelText->text, "HOUSE 1");
    // The first number counts from zero, so the second of three floors is passed as (1, 3) and
    // shown as 2/3.
    v->SetLevel(1, 3);
    EXPECT_EQ(v->_levelText->text, "UPGRADE FLOOR 2/3");
    v->SetProgressBarFill(0.5f, true);
    // Two frames into the animated change the fill must lie strictly between its old and new
    // values. The call with false further down sets the value at once.
    Frames(2);
    EXPECT_GT(v->progressFill(), 0);
    EXPECT_LT(v->progressFill(), 0.5f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(v->progressFill(), 0.5f);
    v->SetProgressBarFill(0.2f, false);
    EXPECT_FLOAT_EQ(v->progressFill(), 0.2f);

    const float barY = v->_itemsBarRectTransform->anchoredPosition.y;
    v->HideItemsBar();
    v->HideRestartButton();
    v->ShowCompletedLabel();
    v->ShowContinueButton();
    // The restart button stops taking presses as soon as it is told to hide, before its shrinking
    // has ended, so it cannot be used on the way out.
    EXPECT_FALSE(v->_resetButton->button()->interactable);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(v->_itemsBarRectTransform->anchoredPosition.y, barY - 600);
    EXPECT_FLOAT_EQ(v->_resetButton->node().transform().localScale().x, 0);
    EXPECT_FLOAT_EQ(v->_completed->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(v->_continueButton->node().transform().localScale().x, 1);
    // Shown again, the screen is as it was at first.
    v->node().SetActive(false);
    v->node().SetActive(true);
    EXPECT_FLOAT_EQ(v->_itemsBarRectTransform->anchoredPosition.y, barY);
    EXPECT_FLOAT_EQ(v->_resetButton->node().transform().localScale().x, 1);
    EXPECT_TRUE(v->_resetButton->button()->interactable);
    EXPECT_FLOAT_EQ(v->_completed->transform().localScale().x, 0);
    EXPECT_FLOAT_EQ(v->_continueButton->node().transform().localScale().x, 0);
    EXPECT_FALSE(v->hintShown());
}

TEST_F(GameplayTest, TheStateStopsListeningWhenItIsSwitchedOff) {
    std::string level = kThreePieces;
    level.insert(level.rfind('}'),
                 R"(, "tutorial": {"itemToPut": 0, "grid": 0, "showPutItemsTutorialMessage": true})");
    Start(LevelFrom(level));
    Seconds(0.4f);
    ASSERT_TRUE(View()->hintShown());
    state->SetEnabled(false);
    EXPECT_FALSE(Drag()->IsActive());
    Seconds(0.4f);
    EXPECT_FALSE(View()->hintShown());
    const int sounds = static_cast<int>(log.sounds.size());
    // The drag system is switched on again by hand, so that the pull below is not stopped by it.
    // The unchanged number of sounds then comes from the state having let go of its connections.
    Drag()->SetIsActive(true);
    PullTo(*ItemAt(0), OnCell(*Grid(), *ItemAt(0), 0, 0));
    Seconds(0.4f);
    EXPECT_EQ(static_cast<int>(log.sounds.size()), sounds) << "the bar's pick reaches no one";
}

}  // namespace
}  // namespace packing_test
