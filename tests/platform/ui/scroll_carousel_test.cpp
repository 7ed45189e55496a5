/*
 * Tests two scrolling widgets through simulated pointer input: a carousel that settles on whole
 * pages, and a scroll view that moves freely within its content's limits. Both fixtures build the
 * widget, connect a listener that records its signal, and run a frame before the test acts.
 * Gestures are given in screen pixels around the widget's centre, and after a release the tests
 * step more frames until the snap or the coasting has ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/time.h"
#include "platform/ui/carousel.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "ui_test_support.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

// A 1000x600 viewport with ten pages, centred on the screen so that it covers x 40..1040 and y
// 660..1260. A page is 1000 pixels wide, so the drag distances below read directly as fractions of
// a page.
class CarouselTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* rt = MakeRect(nullptr, "carousel", {1000, 600});
        carousel = rt->node().AddComponent<Carousel>();
        content = MakeRect(&rt->node(), "content", {});
        carousel->content = content;
        for (int i = 0; i < 10; ++i) MakeImage(&content->node(), "page" + std::to_string(i), {});
        carousel->onPageChanged.Connect([this](int p) { changes.push_back(p); });
        Frame();
        centre = ToScreen({0, 0});
    }
    // Steps whole frames of 1/60 s: 0.3 s is about 18 of them, enough to outlast the 0.25 s snap.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) Frame();
    }
    Carousel* carousel = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> changes;
    Vec2 centre;
};

TEST_F(CarouselTest, LaysPagesOutSideBySideAtTheViewportWidth) {
    EXPECT_EQ(carousel->pageCount(), 10);
    EXPECT_EQ(carousel->currentPage(), 0);
    for (int i : {0, 3}) {
        auto c = content->node().GetChild(i)->GetComponent<RectTransform>()->GetScreenCorners();
        ExpectNear(c[0], {40 + 1000.0f * static_cast<float>(i), 660});
        ExpectNear(c[2], {1040 + 1000.0f * static_cast<float>(i), 1260});
    }
    EXPECT_TRUE(carousel->node().GetComponent<RectMask2D>()) << "pages outside the viewport are clipped";
}

TEST_F(CarouselTest, GoToPageReportsThePageAndClampsToThePagesThereAre) {
    carousel->GoToPage(8, false);
    EXPECT_EQ(carousel->currentPage(), 8);
    EXPECT_NEAR(carousel->scrollPosition(), 8, 1e-4f);
    auto c = content->node().GetChild(8)->GetComponent<RectTransform>()->GetScreenCorners();
    ExpectNear(c[0], {40, 660});  // page 8 fills the viewport
    // Asking for the page already shown reports nothing, 20 becomes page 9, and steps past either
    // end stay silent, which leaves 8, 9 and 0.
    carousel->GoToPage(8, false);
    carousel->GoToPage(20, false);
    EXPECT_EQ(carousel->currentPage(), 9);
    carousel->NextPage(false);
    EXPECT_EQ(carousel->currentPage(), 9);
    carousel->GoToPage(-3, false);
    EXPECT_EQ(carousel->currentPage(), 0);
    carousel->PreviousPage(false);
    EXPECT_EQ(carousel->currentPage(), 0);
    EXPECT_EQ(changes, (std::vector<int>{8, 9, 0})) << "one report per change of page";
}

TEST_F(CarouselTest, AnimatedSnapEasesOutOnUnscaledTime) {
    Time::SetTimeScale(0);  // a paused game still turns its pages
    carousel->GoToPage(3);
    EXPECT_EQ(carousel->currentPage(), 3) << "reported at once";
    EXPECT_TRUE(carousel->isSnapping());
    EXPECT_NEAR(carousel->scrollPosition(), 0, 1e-4f);
    // Six frames are 0.1 / 0.25 = 0.4 of the time. At an even speed the position would be 0.4 * 3
    // = 1.2, so a value above 1.5 shows the easing.
    for (int i = 0; i < 6; ++i) Frame();  // 0.1 s of 0.25 s
    float mid = carousel->scrollPosition();
    EXPECT_GT(mid, 1.5f) << "ease-out covers most of the way early";
    EXPECT_LT(mid, 3.0f);
    Run(0.2f);
    EXPECT_FALSE(carousel->isSnapping());
    EXPECT_NEAR(carousel->scrollPosition(), 3, 1e-4f);
    // The time scale is static state, not the fixture's, so the test puts it back for whatever
    // runs next.
    Time::SetTimeScale(1);
}

TEST_F(CarouselTest, DragPastTheThresholdTurnsExactlyOnePage) {
    Drag(centre, centre - Vec2{400, 0}, 20);
    Run(0.3f);
    EXPECT_EQ(carousel->currentPage(), 1);
    EXPECT_NEAR(carousel->scrollPosition(), 1, 1e-4f);

    // A long drag still turns one page: one swipe, one page, and the pages never run ahead of that.
    Down(centre);
    // The finger travels 50 * 50 = 2500 pixels, two and a half pages, but the drag began on page
    // 1, so the position must never pass 2.
    for (int i = 1; i <= 50; ++i) {
        Move(centre - Vec2{50.0f * static_cast<float>(i), 0});
        EXPECT_LE(carousel->scrollPosition(), 2.0f + 1e-4f);
    }
    EXPECT_NEAR(carousel->scrollPosition(), 2.0f, 1e-4f);
    Up(centre - Vec2{2500, 0});
    Run(0.3f);
    EXPECT_EQ(carousel->currentPage(), 2);

    Drag(centre, centre + Vec2{400, 0}, 20);
    Run(0.3f);
    EXPECT_EQ(carousel->currentPage(), 1) << "dragging right goes back";
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
}

TEST_F(CarouselTest, ShortSlowDragSnapsBackAndAFlickTurns) {
    Drag(centre, centre - Vec2{100, 0}, 30);  // 0.1 of a page at 200 pixels a second
    Run(0.3f);
    EXPECT_EQ(carousel->currentPage(), 0);
    EXPECT_NEAR(carousel->scrollPosition(), 0, 1e-4f);

    // 150 pixels in 3 frames is 3000 pixels a second. At 0.15 of a page the distance is close to
    // that of the drag that snapped back, so it is the speed that turns the page.
    Drag(centre, centre - Vec2{150, 0}, 3);  // short but fast
    Run(0.3f);
    EXPECT_EQ(carousel->currentPage(), 1);

    carousel->GoToPage(0, false);
    Drag(centre, centre + Vec2{400, 0}, 20);
    Run(0.3f);
    EXPECT_EQ(carousel->currentPage(), 0) << "nothing before the first page";
    EXPECT_NEAR(carousel->scrollPosition(), 0, 1e-4f);
}

TEST_F(CarouselTest, VerticalDragIsNotACarouselDrag) {
    Drag(centre, centre + Vec2{0, 400}, 20);
    Run(0.3f);
    EXPECT_EQ(carousel->currentPage(), 0);
    EXPECT_NEAR(carousel->scrollPosition(), 0, 1e-4f);
}

class ScrollViewTest : public UiTest {
protected:
    // A 500x500 viewport over a 500x2000 list pinned at its top.
    void SetUp() override {
        UiTest::SetUp();
        view = MakeRect(nullptr, "scroll", {500, 500});
        scroll = view->node().AddComponent<ScrollView>();
        // The width of 0 is added to the span of the anchors, which the lines below stretch over
        // the viewport's 500. With anchors and pivot at the top, anchoredPosition.y is 0 at the
        // start of the list and 2000 - 500 = 1500 at its end.
        content = MakeRect(&view->node(), "content", {0, 2000});
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->node().AddComponent<Image>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.Connect([this](Vec2 v) { values.push_back(v); });
        Frame();
        centre = ToScreen({0, 0});
    }
    // Content bottom and top relative to the viewport's (canvas units).
    float BottomGap() const { return content->GetScreenCorners()[0].y - view->GetScreenCorners()[0].y; }
    float TopGap() const { return content->GetScreenCorners()[1].y - view->GetScreenCorners()[1].y; }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollView* scroll = nullptr;
    std::vector<Vec2> values;
    Vec2 centre;
};

TEST_F(ScrollViewTest, DragScrollsAndClampsAtBothEnds) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";
    Drag(centre, centre + Vec2{0, 150}, 10);
    EXPECT_GT(content->anchoredPosition.y, 100);
    EXPECT_LT(content->anchoredPosition.y, 1500);

    // Four drags of 440 pixels make 1760, more than the 1500 there is to scroll, so the list is
    // pushed against its end; the frames after them let the motion die down.
    Drag(centre - Vec2{0, 200}, centre + Vec2{0, 240}, 4);
    Drag(centre - Vec2{0, 200}, centre + Vec2{0, 240}, 4);
    Drag(centre - Vec2{0, 200}, centre + Vec2{0, 240}, 4);
    Drag(centre - Vec2{0, 200}, centre + Vec2{0, 240}, 4);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(BottomGap(), 0, 0.01f) << "the content's bottom stops at the viewport's";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition.y, 1500, 0.01f);

    for (int i = 0; i < 5; ++i) Drag(centre + Vec2{0, 240}, centre - Vec2{0, 240}, 4);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(TopGap(), 0, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    EXPECT_FALSE(values.empty());
}

TEST_F(ScrollViewTest, InertiaCoastsAfterReleaseAndStops) {
    Drag(centre - Vec2{0, 100}, centre + Vec2{0, 100}, 4);  // fast: 200 pixels in 4 frames
    float atRelease = content->anchoredPosition.y;
    Frame();
    EXPECT_GT(content->anchoredPosition.y, atRelease) << "keeps moving after the release";
    EXPECT_GT(scroll->velocity().y, 0);
    for (int i = 0; i < 600; ++i) Frame();
    // Compared exactly: the velocity must reach zero, not just fade towards it.
    EXPECT_EQ(scroll->velocity(), Vec2{});
    EXPECT_GE(content->anchoredPosition.y, 0);
    EXPECT_LE(content->anchoredPosition.y, 1500.01f);
}

TEST_F(ScrollViewTest, WheelScrollsWhenThePointerIsOverIt) {
    events->Process({false, false, false, centre, {0, -1}});  // wheel down: further down the list
    Frame();
    EXPECT_NEAR(content->anchoredPosition.y, scroll->scrollSensitivity, 1e-3f);
    // One notch down and three up would end two notches above the top; the clamp holds the list at
    // 0.
    events->Process({false, false, false, centre, {0, 3}});  // wheel up past the top
    Frame();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
    events->Process({false, false, false, centre + Vec2{0, 700}, {0, -1}});  // not over the view
    Frame();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
}

TEST_F(ScrollViewTest, NormalizedPositionSetsAndReports) {
    values.clear();
    // The position is 1 at the top and 0 at the bottom, so 0.5 means 0.5 * 1500 = 750. It takes
    // effect and signals within the call, with no frame in between.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 750, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0].y, 0.5f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(BottomGap(), 0, 0.01f);
    scroll->SetVerticalNormalizedPosition(7);  // out of range: clamped
    EXPECT_NEAR(TopGap(), 0, 0.01f);
}

TEST_F(ScrollViewTest, LockedAxisAndShortContentDoNotMove) {
    Drag(centre, centre + Vec2{300, 0}, 10);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(content->anchoredPosition.x, 0) << "horizontal scrolling is off";

    content->sizeDelta = {0, 300};  // shorter than the viewport
    Frame();
    Drag(centre, centre + Vec2{0, 200}, 10);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(TopGap(), 0, 0.01f) << "short content stays where its pivot holds it";
}

TEST_F(ScrollViewTest, ContentOutsideTheViewportTakesNoTaps) {
    Button* far = MakeButton(&content->node(), "far", {200, 100});
    auto* rt = far->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->anchoredPosition = {0, -1000};  // inside the content, far below the viewport
    int clicks = 0;
    far->onClick.Connect([&] { ++clicks; });
    Frame();
    // The button's middle, half of its 200x100 size in from the bottom-left corner. It lies 1000
    // below the top of a viewport 500 high but still on the screen, so being off screen is not
    // what keeps the tap away.
    Vec2 p = rt->GetScreenCorners()[0] + Vec2{100, 50};
    EXPECT_TRUE(view->node().GetComponent<RectMask2D>());
    EXPECT_EQ(EventSystem::RaycastTop(p), nullptr);
    Tap(p);
    EXPECT_EQ(clicks, 0);
    scroll->SetVerticalNormalizedPosition(0.5f);  // brings it into view
    Frame();
    // Scrolling by 750 lifts the button to 1000 - 750 = 250 below the viewport's top, its middle,
    // so the corners are read again.
    Tap(rt->GetScreenCorners()[0] + Vec2{100, 50});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
