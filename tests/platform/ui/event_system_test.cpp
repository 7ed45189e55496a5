/*
 * Drives the event system with scripted pointer frames and checks which button clicks, what the
 * pointer counts as being over, and how buttons are tinted. The helpers Down, Move, Up, Tap, Drag
 * and Idle take screen pixels, so canvas positions go through ToScreen first. A click needs a
 * press and a release on the same usable button, with no drag taking over in between. Hits go to
 * the topmost graphic, and whether its button may act is decided afterwards. Changes to the
 * hierarchy or to button state show up in the tint once a frame has run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scroll_view.h"
#include "ui_test_support.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

// Adds one 300x120 button at the canvas centre and counts its clicks. Tests place further nodes
// over it, so a change in its size or position moves the hits they rely on.
class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        button = MakeButton(nullptr, "play", {300, 120});
        button->onClick.Connect([this] { ++clicks; });
        centre = ToScreen({0, 0});
    }
    Button* button = nullptr;
    int clicks = 0;
    Vec2 centre;
};

TEST_F(EventSystemTest, ReleaseOverTheButtonClicksExactlyOnce) {
    Down(centre);
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    Move(centre + Vec2{5, 0});  // within the drag threshold, still on the button
    Up(centre + Vec2{5, 0});
    EXPECT_EQ(clicks, 1);
    // Frames without a press must not repeat the click that the release has already delivered.
    Idle(centre);
    Idle(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NoClickWhenReleasedOutsideOrWhenNotUsable) {
    Down(centre);
    // The button reaches 150 pixels to each side, so 400 is well clear of it.
    Move(centre + Vec2{400, 0});
    Up(centre + Vec2{400, 0});
    EXPECT_EQ(clicks, 0) << "released outside";

    Down(centre + Vec2{400, 0});
    Up(centre);
    EXPECT_EQ(clicks, 0) << "pressed outside, released over it";

    // Each obstacle is lifted again before the next is set, so every zero has a single cause.
    button->interactable = false;
    Tap(centre);
    EXPECT_EQ(clicks, 0) << "not interactable";
    button->interactable = true;

    auto* group = button->node().AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(centre);
    EXPECT_EQ(clicks, 0) << "gated by a CanvasGroup";
    group->interactable = true;

    button->node().SetActive(false);
    Tap(centre);
    EXPECT_EQ(clicks, 0) << "inactive";
    button->node().SetActive(true);

    // Without this last click the zeros above would prove little, as a button that never worked
    // would pass them too.
    Tap(centre);
    EXPECT_EQ(clicks, 1) << "usable again";
}

TEST_F(EventSystemTest, ButtonDisabledDuringThePressDoesNotClick) {
    Down(centre);
    // Being usable at the press is not enough; the state is checked again at the release.
    button->interactable = false;
    Up(centre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, HandlerThatDestroysItsOwnButtonIsSafe) {
    // The reference turns null once the node is gone, which lets the test look at it after
    // destruction. The raw button pointer dangles from then on, so the later lines use only the
    // position.
    Ref<Node> node = &button->node();
    // The node dies from within its own button's signal. Destruction waits for the end of the
    // frame, so the signal and this handler outlive the call.
    button->onClick.Connect([this] { Node::Destroy(&button->node()); });
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(node) << "swept at the end of the frame";
    Tap(centre);  // nothing left to press
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::RaycastTop(centre), nullptr);
}

TEST_F(EventSystemTest, HandlerThatHidesItsPanelIsSafeAndThePanelStopsTakingTaps) {
    auto* panel = MakeRect(nullptr, "panel", {600, 600});
    // Sits at the same centre as the fixture's button but is created later, so it lies above and
    // takes the first tap.
    Button* inner = MakeButton(&panel->node(), "close", {200, 100});
    int closed = 0;
    inner->onClick.Connect([&] {
        ++closed;
        panel->node().SetActive(false);
    });
    Tap(centre);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(clicks, 0) << "the button below the panel's button is not clicked";
    Tap(centre);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(clicks, 1) << "with the panel hidden, the button below takes the tap";
}

TEST_F(EventSystemTest, OnlyTheTopmostButtonClicks) {
    Button* top = MakeButton(nullptr, "top", {300, 120});  // later sibling: drawn over `button`
    int topClicks = 0;
    top->onClick.Connect([&] { ++topClicks; });
    Tap(centre);
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(clicks, 0);

    // A canvas with a higher sorting order is above, whatever the creation order.
    Node* overlayNode = Node::Create("Overlay");
    auto* overlay = overlayNode->AddComponent<Canvas>();
    overlay->matchWidthOrHeight = 0;
    overlay->sortingOrder = 10;
    Button* modal = MakeButton(overlayNode, "modal", {100, 100});
    int modalClicks = 0;
    modal->onClick.Connect([&] { ++modalClicks; });
    // 5 is still below the overlay's 10, so the modal wins. Both of this canvas's buttons lie
    // under it.
    canvas->sortingOrder = 5;
    Tap(centre);
    EXPECT_EQ(modalClicks, 1);
    EXPECT_EQ(topClicks, 1);

    // A group that lets the pointer through hands the tap to what lies below.
    overlayNode->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(centre);
    EXPECT_EQ(modalClicks, 1);
    // The tap passes on to the next graphic down, which is the top button; the fixture's button
    // beneath that one still gets nothing.
    EXPECT_EQ(topClicks, 2);
}

TEST_F(EventSystemTest, NonInteractableButtonOnTopStillCatchesThePress) {
    Button* cover = MakeButton(nullptr, "cover", {300, 120});
    // The ray picks the cover by its graphic and asks about interactable later, so the press is
    // swallowed. Compare blocksRaycasts, which takes a group out of the ray itself.
    cover->interactable = false;
    Tap(centre);
    EXPECT_EQ(clicks, 0) << "a disabled button does not pass the tap to the one below";
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, PointerOverUiFollowsRaycastTargets) {
    Image* deco = MakeImage(nullptr, "deco", {100, 100}, {0, 500});
    Idle(ToScreen({0, 500}));
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    deco->raycastTarget = false;
    // No frame has run since the flag changed: the answer is worked out on request from the last
    // pointer position, not kept from the frame before.
    EXPECT_FALSE(EventSystem::IsPointerOverUI()) << "decoration that takes no hits";
    Idle(ToScreen({0, -800}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI()) << "empty space";
    Idle(centre);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());

    // A press that began on the UI stays the UI's through its release frame, even off it.
    Down(centre);
    Move(ToScreen({0, -800}));
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // Feeds the release directly so that the check below falls inside the release frame. The Frame
    // call after it ends the press's claim on the pointer.
    events->Process({false, false, true, ToScreen({0, -800}), {}});
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Frame();
    Idle(ToScreen({0, -800}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, PressedTintWhileHeldOverTheButton) {
    auto* img = button->GetComponent<Image>();
    Frame();
    EXPECT_EQ(img->tint, button->normalColor);
    Down(centre);
    EXPECT_EQ(img->tint, button->pressedColor);
    Move(centre + Vec2{0, 300});  // off the button (a vertical move: no drag handler here)
    // The press is still held, but the tint also needs the pointer over the button. It returns
    // when the pointer does.
    EXPECT_EQ(img->tint, button->normalColor);
    Move(centre);
    EXPECT_EQ(img->tint, button->pressedColor);
    Up(centre);
    EXPECT_EQ(img->tint, button->normalColor);
    button->interactable = false;
    // The field is plain data, so the new state reaches the tint when the next frame runs.
    Frame();
    EXPECT_EQ(img->tint, button->disabledColor);
    EXPECT_EQ(img->color, Color::White()) << "the tint leaves the graphic's own colour alone";
}

// The tint follows the canvas groups above the button as they come, go, change and move.
TEST_F(EventSystemTest, TintFollowsTheGroupsAboveTheButtonAsTheHierarchyChanges) {
    auto* img = button->GetComponent<Image>();
    RectTransform* panel = MakeRect(nullptr, "panel", {600, 600});
    RectTransform* other = MakeRect(nullptr, "other", {600, 600});
    button->node().SetParent(&panel->node());
    Frame();
    EXPECT_EQ(img->tint, button->normalColor);

    auto* group = panel->node().AddComponent<CanvasGroup>();
    group->interactable = false;
    Frame();
    EXPECT_EQ(img->tint, button->disabledColor) << "a group added above";
    group->interactable = true;
    Frame();
    EXPECT_EQ(img->tint, button->normalColor) << "its field changed";
    group->interactable = false;
    // interactable stays false here, so the return to normal can come only from the group being
    // disabled.
    group->SetEnabled(false);
    Frame();
    EXPECT_EQ(img->tint, button->normalColor) << "a disabled group has no say";
    // From here the first group is enabled and not interactable, and it stays that way. The last
    // check relies on this when the button moves back under it.
    group->SetEnabled(true);

    button->node().SetParent(&other->node());
    Frame();
    EXPECT_EQ(img->tint, button->normalColor) << "moved out from under the group";
    other->node().AddComponent<CanvasGroup>()->interactable = false;
    Frame();
    EXPECT_EQ(img->tint, button->disabledColor) << "under a new one";
    // This destroys the component alone; the node and the button under it stay. The frame that
    // follows brings the tint up to date.
    Node::Destroy(other->node().GetComponent<CanvasGroup>());
    Frame();
    EXPECT_EQ(img->tint, button->normalColor) << "that group destroyed";
    button->node().SetParent(&panel->node());
    Frame();
    EXPECT_EQ(img->tint, button->disabledColor) << "back under the first";
}

TEST_F(EventSystemTest, DragInsideAScrollViewCancelsTheClick) {
    auto* viewRt = MakeRect(nullptr, "scroll", {600, 600});
    auto* scroll = viewRt->node().AddComponent<ScrollView>();
    auto* contentRt = MakeRect(&viewRt->node(), "content", {600, 2000});
    // The content hangs from the top of the view: its width follows the 600 wide view, and with a
    // top pivot, scrolling down through it raises anchoredPosition.y from its start. It is 2000
    // tall, which leaves 1400 to scroll.
    contentRt->anchorMin = {0, 1};
    contentRt->anchorMax = {1, 1};
    contentRt->pivot = {0.5f, 1};
    contentRt->sizeDelta = {0, 2000};
    scroll->content = contentRt;
    scroll->horizontal = false;
    Button* item = MakeButton(&contentRt->node(), "item", {300, 100});
    item->GetComponent<RectTransform>()->anchorMin = item->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    item->GetComponent<RectTransform>()->anchoredPosition = {0, -100};
    int itemClicks = 0;
    item->onClick.Connect([&] { ++itemClicks; });
    Frame();
    // Half of 300x100 added to the bottom-left corner gives the item's centre, at canvas scale 1.
    Vec2 itemPos = item->GetComponent<RectTransform>()->GetScreenCorners()[0] + Vec2{150, 50};

    Tap(itemPos);
    EXPECT_EQ(itemClicks, 1);
    float before = contentRt->anchoredPosition.y;
    // The press lands on the item, but the movement goes to the scroll view above it in the
    // hierarchy. Taking over the drag must cancel the pending click.
    Drag(itemPos, itemPos + Vec2{0, 200}, 5);
    EXPECT_EQ(itemClicks, 1) << "a drag is not a click";
    // The bound of 150 allows up to 50 of the 200 pixels to be lost, for instance to the drag
    // threshold.
    EXPECT_GT(contentRt->anchoredPosition.y, before + 150);
}

// Builds its own engine without the fixture, so that events travel from an input source through
// the input system to the event system.
TEST(EventSystemInputTest, ClicksComeFromTheRealInputSystem) {
    // The app's order: input first, then the event system that reads it.
    Engine e;
    Screen::SetSize(1080, 1920);
    auto& input = e.EmplaceSystem<InputSystem>();
    auto source = std::make_shared<ScriptedInputSource>();
    input.AddSource(source);
    e.EmplaceSystem<EventSystem>();
    Node* cn = Node::Create("Canvas");
    cn->AddComponent<Canvas>();
    Node* bn = Node::Create("ok", cn);
    bn->AddComponent<RectTransform>()->sizeDelta = {200, 200};
    bn->AddComponent<Image>();
    auto* b = bn->AddComponent<Button>();
    int n = 0;
    b->onClick.Connect([&] { ++n; });
    Vec2 p{540, 960};
    source->Push({InputEvent::Type::PointerDown, p, {}, {}});
    source->Push({InputEvent::Type::PointerUp, p, {}, {}});  // a quick tap within one frame
    // Press and release arrive together, so neither may hide the other. The extra steps also show
    // that the click is not repeated.
    for (int i = 0; i < 3; ++i) e.Step(1.0f / 60);
    EXPECT_EQ(n, 1);
    // The button covers x 440 to 640 and y 860 to 1060, so this tap misses it and the count stays
    // at 1.
    source->Push({InputEvent::Type::PointerDown, {10, 10}, {}, {}});
    source->Push({InputEvent::Type::PointerUp, {10, 10}, {}, {}});
    for (int i = 0; i < 3; ++i) e.Step(1.0f / 60);
    EXPECT_EQ(n, 1);
}

TEST_F(EventSystemTest, PressByIdFindsTheUsableButton) {
    EXPECT_EQ(Button::FindById("play"), button);
    // Press clicks without any pointer, and its return value tells whether the click went through.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 1);

    // A duplicate id on a hidden panel never shadows the visible button.
    auto* hiddenPanel = MakeRect(nullptr, "faded", {100, 100});
    hiddenPanel->node().AddComponent<CanvasGroup>()->alpha = 0;
    // Shares its id with the fixture's button but sits under a group with alpha 0. That makes it
    // invisible, so Press refuses and the lookup passes over it.
    Button* ghost = MakeButton(&hiddenPanel->node(), "play", {100, 100});
    EXPECT_FALSE(ghost->IsVisible());
    EXPECT_FALSE(ghost->Press());
    EXPECT_EQ(Button::FindById("play"), button);

    button->interactable = false;
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(clicks, 1);
    // Visible and usable are separate: a button that is not interactable still shows but cannot be
    // pressed.
    EXPECT_TRUE(button->IsVisible());
    EXPECT_FALSE(button->IsUsable());

    // Clearing first makes the count below cover this lookup alone. A failed lookup returns null
    // and logs the id once.
    Log::ClearCapture();
    EXPECT_EQ(Button::FindById("nope"), nullptr);
    EXPECT_EQ(Log::Count("nope"), 1);

    canvas->SetEnabled(false);
    // Made interactable again, so the disabled canvas is the only reason left for the button to be
    // invisible.
    button->interactable = true;
    EXPECT_FALSE(button->IsVisible()) << "on a disabled canvas";
}

}  // namespace
