/*
 * Runs whole screens through UIController and UIMasterCanvas and checks the order in which they
 * hide and show, what is visible meanwhile, and what is left after something is destroyed. A
 * controller show hides the old screen's elements, deactivates that screen and only then animates
 * the new one in; the SingleAsync mode overlaps the two. Screens are shown by view type through
 * ui, or by name through a layer such as screens. Tests start a show, step frames until a
 * condition holds, and read element states, ScreenEvents counters and the gate list, where true
 * means closed.
 */
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "ui/animations/fade_in_out_canvas.h"
#include "ui_fixture.h"

using namespace brindle;
using namespace ZOR;
using namespace zortest;

namespace {

using State = UIElement::State;
using ShowMode = UIController::ShowMode;

TEST_F(UiFrameworkTest, AllScreensStartHiddenAndShowingOneAnimatesItsElementsIn) {
    for (auto* s : {a, b, c, popup}) EXPECT_FALSE(Visible(s)) << s->CanvasName();
    EXPECT_FALSE(screens->AnyCanvasVisible());
    ScreenEvents events;
    events.Watch(*a);
    EXPECT_NE(ui->Show<ViewA>(0, ShowMode::HideAllInThatLayer), nullptr);
    EXPECT_TRUE(Visible(a));
    EXPECT_EQ(events.inStart, 1);
    // The still element is Idle at once; the moving ones animate.
    auto elements = ElementsOf(a);
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0]->ElementState, State::AnimatingIn);
    EXPECT_EQ(elements[1]->ElementState, State::AnimatingIn);
    EXPECT_EQ(elements[2]->ElementState, State::Idle);
    ASSERT_TRUE(RunUntil([&] { return events.inEnd == 1; }));
    EXPECT_TRUE(a->CheckAllElementsReachedDesiredState(State::Idle));
    // Both in-animations returned their own wait: 0.25 s, and 0.125 + 0.25 s.
    EXPECT_GE(Time::time(), 0.375f);
}

// In both modes of UIController::Show, the showing screen's elements are all hidden and the
// screen deactivated before any element of the new screen starts moving.
class ShowWhileShowingTest : public UiFrameworkTest, public ::testing::WithParamInterface<ShowMode> {};

TEST_P(ShowWhileShowingTest, TheShowingScreenFinishesAnimatingOutBeforeTheNextOneStarts) {
    ShowAndSettle<ViewA>(0, a);
    ScreenEvents aEvents, bEvents;
    aEvents.Watch(*a);
    bEvents.Watch(*b);
    // Show returns the view at once, while the screen itself appears only after A is gone.
    EXPECT_EQ(ui->Show<ViewB>(0, GetParam()), b->GetComponent<ViewB>());
    bool sawOut = false;
    // The state is checked before every frame, so a single frame in which both screens show would
    // fail. The limit of 400 frames, 6.25 s, ends the loop if B does not arrive.
    for (int frame = 0; frame < 400 && bEvents.inEnd == 0; ++frame) {
        sawOut = sawOut || Any(a, State::AnimatingOut);
        // B counts as started once it is visible and one of its elements is moving or already
        // Idle, as still elements skip AnimatingIn.
        const bool bStarted = Visible(b) && (Any(b, State::AnimatingIn) || Any(b, State::Idle));
        if (bStarted) {
            ASSERT_FALSE(Visible(a)) << "frame " << frame;
            ASSERT_TRUE(a->CheckAllElementsReachedDesiredState(State::Hidden)) << "frame " << frame;
            ASSERT_EQ(aEvents.outEnd, 1) << "frame " << frame;
        } else {
            ASSERT_EQ(bEvents.inStart, 0) << "frame " << frame;
        }
        Frame();
    }
    // Without this the test would also pass if A vanished without animating out.
    EXPECT_TRUE(sawOut);
    EXPECT_EQ(bEvents.inEnd, 1);
    EXPECT_TRUE(Visible(b));
    EXPECT_FALSE(Visible(a));
    EXPECT_EQ(aEvents.outEnd, 1);
}

INSTANTIATE_TEST_SUITE_P(BothModes, ShowWhileShowingTest,
                         ::testing::Values(ShowMode::HideAllInThatLayer, ShowMode::HideAll),
                         [](const auto& info) {
                             return std::string(info.param == ShowMode::HideAll ? "HideAll"
                                                                                : "HideAllInThatLayer");
                         });

TEST_F(UiFrameworkTest, SingleAsyncShowsTheNewScreenWhileTheOldOneIsStillAnimatingOut) {
    ShowAndSettle<ViewA>(0, a);
    EXPECT_EQ(screens->Show("B", ShowCanvasMode::SingleAsync), b);
    // Both screens are checked right after the call, with no frame between.
    EXPECT_TRUE(Any(a, State::AnimatingOut));
    EXPECT_TRUE(Any(b, State::AnimatingIn));
    EXPECT_TRUE(Visible(a) && Visible(b));
    ASSERT_TRUE(RunUntil([&] { return !Visible(a); }));
    ASSERT_TRUE(RunUntil([&] { return b->CheckAllElementsReachedDesiredState(State::Idle); }));
    EXPECT_TRUE(Visible(b));
}

TEST_F(UiFrameworkTest, ShowingTheScreenThatShowsAnimatesItOutAndBackIn) {
    ShowAndSettle<ViewA>(0, a);
    ScreenEvents events;
    events.Watch(*a);
    ui->Show<ViewA>(0, ShowMode::HideAllInThatLayer);
    bool sawAllHidden = false;
    ASSERT_TRUE(RunUntil([&] {
        // Sampled inside the condition because the all-hidden state lasts only until the screen
        // starts in again.
        sawAllHidden = sawAllHidden || a->CheckAllElementsReachedDesiredState(State::Hidden);
        return events.inEnd == 1;
    }));
    EXPECT_TRUE(sawAllHidden);
    EXPECT_TRUE(Visible(a));
    // The layer's hide starts the out-animation, the show's own hide replaces it in the same
    // frame and runs to its end; then the screen animates in.
    EXPECT_EQ(events.order,
              (std::vector<std::string>{"out start", "out start", "out end", "in start", "in end"}));
}

TEST_F(UiFrameworkTest, ASecondShowStopsTheFirstWhereItWasAndHidesWhateverIsVisible) {
    ShowAndSettle<ViewA>(0, a);
    ScreenEvents bEvents, cEvents;
    bEvents.Watch(*b);
    cEvents.Watch(*c);
    ui->Show<ViewB>(0, ShowMode::HideAllInThatLayer);
    ASSERT_TRUE(RunUntil([&] { return Visible(b) && Any(b, State::AnimatingIn); }));
    // Interrupts B on its way in; B has to be hidden although its in-animation did not reach its
    // end.
    ui->Show<ViewC>(0, ShowMode::HideAllInThatLayer);
    ASSERT_TRUE(RunUntil([&] { return cEvents.inEnd == 1; }));
    EXPECT_EQ(bEvents.inEnd, 0) << "B's sequence stopped where it was";
    EXPECT_FALSE(Visible(b));
    EXPECT_FALSE(Visible(a));
    EXPECT_TRUE(Visible(c));
}

TEST_F(UiFrameworkTest, HideAllReachesEveryLayerAndHideAllInThatLayerOnlyItsOwn) {
    ShowAndSettle<ViewA>(0, a);
    ShowAndSettle<PopupView>(1, popup);
    ui->Show<ViewB>(0, ShowMode::HideAllInThatLayer);
    ASSERT_TRUE(RunUntil([&] { return b->CheckAllElementsReachedDesiredState(State::Idle) && Visible(b); }));
    EXPECT_TRUE(Visible(popup)) << "the popups layer was left alone";
    // Opening the popup recorded false, then true. Showing B touches layer 0 only, so nothing is
    // added; HideAll below adds one false, and showing in layer 0 does not close the gate again.
    EXPECT_EQ(gate, (std::vector<bool>{false, true})) << "and its gate stayed closed";

    ui->Show<ViewA>(0, ShowMode::HideAll);
    ASSERT_TRUE(
        RunUntil([&] { return !Visible(popup) && a->CheckAllElementsReachedDesiredState(State::Idle); }));
    EXPECT_TRUE(Visible(a));
    EXPECT_FALSE(Visible(b));
    EXPECT_EQ(gate, (std::vector<bool>{false, true, false}));
}

TEST_F(UiFrameworkTest, APopupClosesTheGateUntilThePopupsLayerOrEverythingIsHidden) {
    ShowAndSettle<ViewA>(0, a);
    EXPECT_TRUE(gate.empty()) << "layer 0 leaves the gate alone";
    ui->Show<PopupView>(1, ShowMode::HideAllInThatLayer);
    // Hiding layer 1 first opens the gate, then showing in it closes it again.
    EXPECT_EQ(gate, (std::vector<bool>{false, true}));
    ui->HideAllInLayer(0);
    EXPECT_EQ(gate.back(), true) << "hiding the screens does not open the gate";
    ui->HideAllInLayer(1);
    EXPECT_EQ(gate.back(), false);
    ASSERT_TRUE(RunUntil([&] { return !Visible(popup); }));

    // The gate was opened just above and must close again here, so that the false after HideAll is
    // a real change.
    ui->Show<PopupView>(1, ShowMode::HideAllInThatLayer);
    EXPECT_EQ(gate.back(), true);
    ui->HideAll();
    EXPECT_EQ(gate.back(), false);
}

TEST_F(UiFrameworkTest, DestroyingAScreenWhileItAnimatesOutLeavesNoCallbackBehind) {
    ShowAndSettle<ViewA>(0, a);
    ScreenEvents aEvents, bEvents;
    aEvents.Watch(*a);
    bEvents.Watch(*b);
    int heardLate = 0;
    a->OnOutAnimationEnd.Connect([&] { ++heardLate; });  // not owned: only the screen's death stops it
    ui->Show<ViewB>(0, ShowMode::HideAllInThatLayer);
    // Three frames put A in the middle of its way out. The two asserts below make sure of that,
    // since with nothing running the later zero counts would prove nothing.
    Frames(3);
    ASSERT_TRUE(Any(a, State::AnimatingOut));
    ASSERT_GT(Tween::CountActive(), 0);
    Node::Destroy(&a->node());
    // The show goes on with the next screen; nothing of A's runs again.
    ASSERT_TRUE(RunUntil([&] { return bEvents.inEnd == 1; }));
    EXPECT_EQ(aEvents.outEnd, 0);
    EXPECT_EQ(heardLate, 0);
    EXPECT_EQ(Tween::CountActive(), 0);
    // B and C are left; the destroyed screen has dropped off its layer's list.
    EXPECT_EQ(screens->Canvases().size(), 2u);
    Frames(10);
    EXPECT_EQ(engine.routines().count(), 0u) << "no routine is left waiting";
}

TEST_F(UiFrameworkTest, DestroyingAWholeLayerMidShowLeavesNothingRunning) {
    ui->Show<ViewA>(0, ShowMode::HideAllInThatLayer);
    Frames(2);
    // Destroys layer 0's own node two frames into the show, while elements are still moving. The
    // 60 frames after it, almost a second, give routines time to wind down before they are
    // counted.
    Node::Destroy(&screens->node());
    Frames(60);
    EXPECT_EQ(Tween::CountActive(), 0);
    EXPECT_EQ(engine.routines().count(), 0u);
    EXPECT_EQ(ui->Show<ViewB>(0, ShowMode::HideAllInThatLayer), nullptr)
        << "the layer has no master canvas any more";
}

TEST_F(UiFrameworkTest, GetFindsTheViewWithoutShowingItAndMissingPiecesGiveNone) {
    EXPECT_EQ(ui->Get<ViewB>(0), b->GetComponent<ViewB>());
    EXPECT_FALSE(Visible(b));
    // Layer 1 exists but holds no ViewB, and there is no layer 7; both give null.
    EXPECT_EQ(ui->Get<ViewB>(1), nullptr);
    EXPECT_EQ(ui->Get<ViewB>(7), nullptr);
    EXPECT_EQ(ui->Show<ViewB>(7, ShowMode::HideAllInThatLayer), nullptr);

    // A type no child of the layer has: nothing shown, but the layer was hidden first.
    ShowAndSettle<ViewA>(0, a);
    EXPECT_EQ(ui->Show<PopupView>(0, ShowMode::HideAllInThatLayer), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !Visible(a); }));
}

TEST_F(UiFrameworkTest, AMissingScreenNameIsReportedAndNothingIsShown) {
    EXPECT_EQ(screens->Show("Nowhere"), nullptr);
    EXPECT_TRUE(Log::Contains("Couldn't find canvas by name: Nowhere"));
    EXPECT_FALSE(screens->AnyCanvasVisible());
}

TEST_F(UiFrameworkTest, ScreensWithoutElementsShowWithinAFrameAndFadesComeAfterTheElements) {
    UICanvas* bare = nullptr;
    UICanvas* faded = nullptr;
    {
        ActivationBatch batch;
        auto* layer = UIBuilder::AddLayer(*ui, 2, 20);
        bare = UIBuilder::AddScreen(*layer, "Bare");
        faded = MakeScreen<ViewA>(*layer, "Faded");
        auto* group = faded->node().AddComponent<CanvasGroup>();
        auto* fade = faded->node().AddComponent<FadeInOutCanvas>();
        // The fade is connected to its group and its screen inside this scope, before the first
        // frame runs.
        fade->_canvasGroup = group;
        faded->_fadeInOut = fade;
    }
    Frame();
    auto* layer = ui->_layers.back().MasterCanvas.get();
    ScreenEvents bareEvents, fadedEvents;
    bareEvents.Watch(*bare);
    fadedEvents.Watch(*faded);
    layer->Show("Bare");
    // With no elements to wait for, one frame is enough to reach the end event.
    Frame();
    EXPECT_EQ(bareEvents.inEnd, 1);

    layer->Show("Faded");
    // Timing starts once Bare is gone, since Faded comes in only after that.
    ASSERT_TRUE(RunUntil([&] { return !Visible(bare); }));
    const float start = Time::time();
    float idleAt = -1;
    ASSERT_TRUE(RunUntil([&] {
        // Keeps the first moment at which the elements are Idle; -1 means not seen yet, and the
        // assert against start below fails if it stays so.
        if (idleAt < 0 && faded->CheckAllElementsReachedDesiredState(State::Idle)) idleAt = Time::time();
        return fadedEvents.inEnd == 1;
    }));
    ASSERT_GE(idleAt, start);
    // The small allowance is for rounding in summed frame times.
    EXPECT_GE(Time::time() - idleAt, FadeInOutCanvas::Duration - 1e-4f) << "the fade follows the elements";
    EXPECT_FLOAT_EQ(faded->GetComponent<CanvasGroup>()->alpha, 1.0f);
}

TEST_F(UiFrameworkTest, AnElementWithoutInAnimationsIsIdleInTheFirstFrameOfTheShow) {
    for (auto* e : a->node().GetComponentsInChildren<UIElement>(true)) e->EnableAnimationsIn = false;
    ui->Show<ViewA>(0, ShowMode::HideAllInThatLayer);
    // No frame is stepped before this check, so the state has to be set within Show itself.
    EXPECT_TRUE(a->CheckAllElementsReachedDesiredState(State::Idle));
}

// An element that cannot animate (its node is inactive) takes its end state at once, so the
// screen neither hangs showing nor hiding.
TEST_F(UiFrameworkTest, AnInactiveElementNeverHoldsItsScreenUp) {
    UICanvas* rooted = nullptr;
    UIMasterCanvas* layer = nullptr;
    {
        ActivationBatch batch;
        layer = UIBuilder::AddLayer(*ui, 2, 20);
        rooted = MakeScreen<ViewC>(*layer, "Rooted");
        // The screen takes its direct children as elements, and the first of them is switched off.
        // It cannot run an animation, so waiting for one would hold up both the show and the hide.
        rooted->_rootsOnly = true;
        rooted->node().GetChild(0)->SetActive(false);
    }
    Frame();
    ScreenEvents events;
    events.Watch(*rooted);
    layer->Show("Rooted");
    ASSERT_EQ(ElementsOf(rooted).size(), 3u) << "direct children, the inactive one included";
    // 120 frames are just under two seconds; a screen that waits for the inactive element fails
    // here.
    ASSERT_TRUE(RunUntil([&] { return events.inEnd == 1; }, 120));
    layer->HideAll();
    ASSERT_TRUE(RunUntil([&] { return events.outEnd == 1 && !Visible(rooted); }, 120));
}

TEST_F(UiFrameworkTest, AScreenWithoutAMasterCanvasIsReported) {
    // A node without a parent, so the canvas has no layer above it to use. The report comes while
    // the component is being added, with no frame stepped.
    Node* loose = UiFactory::CreateNode("Loose", nullptr, UiPlace::Fill());
    UIBuilder::AddElement<UIElement>(loose, "Piece", UiPlace::Fill());
    loose->AddComponent<UICanvas>();
    EXPECT_TRUE(Log::Contains("Master Canvas is not specified!"));
}

TEST_F(UiFrameworkTest, PlayingAClipNeedsAnAudioSource) {
    screens->_audioSource = nullptr;
    // The clip is null too, yet the message is about the source.
    screens->PlayAudioClip(nullptr);
    EXPECT_TRUE(Log::Contains("Audio Source component is not specified! Cannot play audio clip."));
}

TEST_F(UiFrameworkTest, TheShowingCanvasesAreListedByLayer) {
    ShowAndSettle<ViewB>(0, b);
    ShowAndSettle<PopupView>(1, popup);
    // Entries come in layer order and carry the names given to the screens.
    auto showing = ui->ShowingCanvases();
    ASSERT_EQ(showing.size(), 2u);
    EXPECT_EQ(showing[0].index, 0);
    EXPECT_EQ(showing[0].canvases, (std::vector<std::string>{"B"}));
    EXPECT_EQ(showing[1].index, 1);
    EXPECT_EQ(showing[1].canvases, (std::vector<std::string>{"Popup"}));
}

}  // namespace
