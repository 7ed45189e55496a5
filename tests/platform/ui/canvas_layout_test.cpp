/*
 * Checks how UI rectangles become screen pixels, and that drawing and hit testing agree on the
 * result. Tests set a screen size and a canvas reference, build nodes through the fixture's
 * helpers, then compare the corners with values worked out by hand. Layout runs in canvas units
 * with y pointing up, and the canvas scale turns those units into pixels. Later tests render into
 * a recording NullRenderer and read back its call list for order, colour and clip. Screen size is
 * global state, so a test that needs a particular one sets it before asking for any geometry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "ui_test_support.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

// Screen size in pixels, the blend weight (0 follows the width, 1 the height) and the scale factor
// that should come out.
struct ScaleCase {
    int w, h;
    float match;
    float expected;
};

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, BlendsWidthAndHeightRatiosLogarithmically) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.w, c.h);
    // The blend is a weighted product: (w / 1080)^(1 - match) * (h / 1920)^match. For 1080x1440 at
    // 0.5 that is sqrt(1 * 0.75) = 0.8660254, where a linear blend would give 0.875.
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
    Vec2 size = canvas->size();
    // Whatever the scale, canvas units times scale must give back the full screen. For 1080x1440
    // at 0.5 the canvas is about 1247.1 x 1662.8 units.
    EXPECT_NEAR(size.x * canvas->scaleFactor(), static_cast<float>(c.w), 1e-2f);
    EXPECT_NEAR(size.y * canvas->scaleFactor(), static_cast<float>(c.h), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    ReferencePortrait, CanvasScaleTest,
    ::testing::Values(ScaleCase{1080, 1920, 0, 1}, ScaleCase{1080, 1920, 0.5f, 1}, ScaleCase{1080, 1920, 1, 1},
                      ScaleCase{540, 960, 0, 0.5f}, ScaleCase{540, 960, 0.5f, 0.5f}, ScaleCase{540, 960, 1, 0.5f},
                      // Width ratio 1, height ratio 0.75: the blend is the geometric mean at 0.5.
                      ScaleCase{1080, 1440, 0, 1}, ScaleCase{1080, 1440, 0.5f, 0.8660254f},
                      ScaleCase{1080, 1440, 1, 0.75f}));

TEST_F(UiTest, CanvasScaleIgnoresAMatchOutsideZeroToOne) {
    Screen::SetSize(1080, 1440);
    // A match of 3 acts as 1, so the height ratio alone decides: 1440 / 1920 = 0.75.
    canvas->matchWidthOrHeight = 3;
    EXPECT_NEAR(canvas->scaleFactor(), 0.75f, 1e-4f);
    // One zero side rejects the whole reference. The match still selects the height, whose ratio
    // would be 0.75, yet the scale falls back to 1.
    canvas->referenceResolution = {0, 1920};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f) << "a broken reference must not divide by zero";
}

// A canvas kept to a part of the screen (a portrait play area in a landscape window): scaled to
// that part, laid out in it, hit in it; children may still reach past it.
TEST_F(UiTest, AViewportKeepsTheCanvasToItsPartOfTheScreen) {
    Screen::SetSize(1920, 1080);
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 1;
    canvas->viewport = {0.2890625f, 0, 0.421875f, 1};  // 810 x 1080 in the middle
    // The scale comes from the viewport's 810x1080 pixels, not the window's 1920x1080. With the
    // height deciding it is 0.5625, and 810 / 0.5625 = 1440 units across.
    EXPECT_NEAR(canvas->scaleFactor(), 1080.0f / 1920.0f, 1e-5f);
    ExpectNear(canvas->size(), {1440, 1920});
    auto* corner = MakeRect(nullptr, "corner", {100, 100});
    // Anchors are fractions of the viewport area, so the bottom-left anchor lands at x = 0.2890625
    // * 1920 = 555 and not at the window's edge.
    corner->SetAnchors({0, 0}, {0, 0});
    corner->pivot = {0, 0};
    ExpectNear(corner->GetScreenCorners()[0], {555, 0});
    auto* strip = MakeRect(nullptr, "strip", {0, 100});
    // Anchored across the full width with a size delta of 0, the strip spans 555 to 555 + 810 =
    // 1365. Its 100 units of height become 56.25 pixels, hanging from the top edge because the
    // pivot is at y = 1.
    strip->SetAnchors({0, 1}, {1, 1});
    strip->pivot = {0.5f, 1};
    ExpectNear(strip->GetScreenCorners()[0], {555, 1080 - 56.25f});
    ExpectNear(strip->GetScreenCorners()[2], {1365, 1080});

    // Taps land where the buttons are drawn.
    Button* b = MakeButton(nullptr, "ok", {200, 200}, {0, 0});
    int clicks = 0;
    b->onClick.Connect(*b, [&] { ++clicks; });
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    // The button is 200 * 0.5625 = 112.5 pixels wide, from 903.75 to 1016.25. x = 760 misses it
    // but is still inside the viewport.
    Tap({960 - 200, 540});
    EXPECT_EQ(clicks, 1) << "beside it, inside the viewport";

    // A viewport reaching past the screen is kept to it.
    canvas->viewport = {-0.5f, 0.5f, 1, 1};
    // The rectangle is cut to the overlap with the screen, not shifted back in. In x, -0.5..0.5
    // leaves 0..0.5, or 960 pixels; in y, 0.5..1.5 leaves 0.5..1, or 540 pixels starting at 540.
    const Rect area = canvas->screenRect();
    EXPECT_FLOAT_EQ(area.x, 0);
    EXPECT_FLOAT_EQ(area.w, 960);
    EXPECT_FLOAT_EQ(area.y, 540);
    EXPECT_FLOAT_EQ(area.h, 540);
}

// One placement: the anchors are fractions of the parent, sizeDelta is added to the span between
// them, and anchoredPosition moves the pivot away from the anchor point.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 bottomLeft, topRight;  // expected screen pixels on a 1080x1920 screen at scale 1
};

class AnchorLayoutTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayoutTest, PlacesTheRectangleOnScreen) {
    const AnchorCase& c = GetParam();
    auto* rt = MakeRect(nullptr, c.name, c.sizeDelta);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    // Corners run clockwise from the bottom left: 0 bottom-left, 1 top-left, 2 top-right, 3
    // bottom-right. Other tests here index them on the same understanding.
    auto corners = rt->GetScreenCorners();
    ExpectNear(corners[0], c.bottomLeft);
    ExpectNear(corners[2], c.topRight);
    ExpectNear(corners[1], {c.bottomLeft.x, c.topRight.y});
    ExpectNear(corners[3], {c.topRight.x, c.bottomLeft.y});
}

// Take offsetPivot: the anchor point is (540, 960), and the offset puts the pivot at (640, 960).
// The pivot is the top-left corner, so 300x200 extends right and down, to x = 940 and y = 760. In
// topStrip the anchors already span 1080, so a width delta of 0 means full width.
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorLayoutTest,
    ::testing::Values(
        AnchorCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910}, {640, 1010}},
        AnchorCase{"bottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {10, 20}, {210, 120}},
        AnchorCase{"topRight", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {975, 1865}, {1075, 1915}},
        AnchorCase{"topStrip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770}, {1080, 1920}},
        AnchorCase{"offsetPivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 0}, {300, 200}, {640, 760}, {940, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, StretchInsetsEachSideForAnyPivot) {
    for (Vec2 pivot : {Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{1, 0.25f}}) {
        auto* rt = MakeRect(nullptr, "panel", {});
        rt->pivot = pivot;
        // The insets are left, bottom, right, top: the right edge is 1080 - 30 = 1050 and the top
        // 1920 - 40 = 1880. Stretch has to work out its offsets from the current pivot, so the
        // pivot is set first and must not change the outcome.
        rt->Stretch(10, 20, 30, 40);
        auto c = rt->GetScreenCorners();
        ExpectNear(c[0], {10, 20});
        ExpectNear(c[2], {1050, 1880});
        ExpectNear(rt->size(), {1040, 1860});
    }
}

TEST_F(UiTest, NestedStretchFollowsTheParentAndTheCanvasScale) {
    Screen::SetSize(540, 960);  // canvas scale 0.5
    auto* panel = MakeRect(nullptr, "panel", {600, 400}, {100, -200});
    auto* inner = MakeRect(&panel->node(), "inner", {});
    inner->Stretch(50, 50, 50, 50);
    // Panel: centre (100, -200) in canvas units -> screen (270 + 50, 480 - 100), 300x200 pixels.
    auto pc = panel->GetScreenCorners();
    ExpectNear(pc[0], {170, 280});
    ExpectNear(pc[2], {470, 480});
    auto ic = inner->GetScreenCorners();
    // Insets are canvas units too: 50 units at scale 0.5 move each side of the panel in by 25
    // pixels, so 170 becomes 195 and 470 becomes 445.
    ExpectNear(ic[0], {195, 305});
    ExpectNear(ic[2], {445, 455});
    // rect() is in the parent's space; localRect() in the node's own (origin at its pivot).
    Rect r = inner->rect();
    // These are units, not pixels: the inner width is 600 - 2 * 50 = 500, centred on the pivot, so
    // it starts at -250.
    EXPECT_NEAR(r.x, -250, 1e-3f);
    EXPECT_NEAR(r.w, 500, 1e-3f);
    Rect lr = inner->localRect();
    EXPECT_NEAR(lr.x, -250, 1e-3f);
    EXPECT_NEAR(lr.h, 300, 1e-3f);
    EXPECT_EQ(inner->parentRect(), panel);
    // The canvas does not count as a parent rectangle, so a rectangle directly under it reports
    // null.
    EXPECT_EQ(panel->parentRect(), nullptr);
    EXPECT_EQ(inner->canvas(), canvas);
}

TEST_F(UiTest, NodeWithoutRectTransformFillsItsParent) {
    auto* panel = MakeRect(nullptr, "panel", {400, 200});
    // The group has no rectangle of its own, so the child must stretch to the panel's 400x200
    // through it instead of collapsing or taking the whole canvas.
    Node* group = Node::Create("group", &panel->node());
    auto* child = MakeRect(group, "child", {});
    child->Stretch();
    auto c = child->GetScreenCorners();
    ExpectNear(c[0], {340, 860});
    ExpectNear(c[2], {740, 1060});
}

TEST_F(UiTest, ScaledPopupHitsOnlyItsShrunkenArea) {
    Image* backdrop = MakeImage(nullptr, "backdrop", {1080, 1920});
    Image* popup = MakeImage(nullptr, "popup", {400, 400});
    // A local scale of 0.5 shrinks the 400 pixel popup to 200, reaching 100 pixels from its
    // centre. The points at 110 and 150 lie within the unscaled 200 and would hit if the test
    // ignored the scale.
    popup->node().transform().SetLocalScale(0.5f);
    Vec2 centre = ToScreen({0, 0});

    EXPECT_TRUE(popup->rectTransform()->ContainsScreenPoint(centre + Vec2{90, 90}));
    EXPECT_FALSE(popup->rectTransform()->ContainsScreenPoint(centre + Vec2{110, 0}));
    EXPECT_FALSE(popup->rectTransform()->ContainsScreenPoint(centre + Vec2{150, 150}));
    // The popup is the later sibling and so lies above the backdrop. Where it misses, the ray has
    // to go on to what is beneath.
    EXPECT_EQ(EventSystem::RaycastTop(centre + Vec2{90, -90}), popup);
    EXPECT_EQ(EventSystem::RaycastTop(centre + Vec2{150, 0}), backdrop) << "outside the shrunken popup";

    auto corners = popup->rectTransform()->GetScreenCorners();
    ExpectNear(corners[0], centre - Vec2{100, 100});
    ExpectNear(corners[2], centre + Vec2{100, 100});
}

TEST_F(UiTest, PopupScaledToNothingTakesNoHitsAnywhere) {
    Image* popup = MakeImage(nullptr, "popup", {400, 400});
    // At scale 0 the four corners fall on one point and there is no way back from screen to local
    // space. Even the centre, where that point lies, must count as a miss.
    popup->node().transform().SetLocalScale(0.0f);
    Vec2 centre = ToScreen({0, 0});
    EXPECT_FALSE(popup->rectTransform()->ContainsScreenPoint(centre));
    EXPECT_EQ(EventSystem::RaycastTop(centre), nullptr);
    EXPECT_TRUE(DrawCanvas().calls().empty()) << "nothing to see either";
}

TEST_F(UiTest, ScaleAndRotationApplyAboutThePivot) {
    auto* rt = MakeRect(nullptr, "bar", {200, 100});
    rt->pivot = {0, 0};  // bottom-left corner at the canvas centre
    // Positive angles turn counter-clockwise: the local corner (200, 0) goes to (0, 200) and (0,
    // 100) goes to (-100, 0), both measured from the pivot.
    rt->node().transform().SetLocalRotation(90);
    auto c = rt->GetScreenCorners();
    Vec2 centre = ToScreen({0, 0});
    ExpectNear(c[0], centre);                        // the pivot stays put
    ExpectNear(c[3], centre + Vec2{0, 200}, 1e-2f);  // bottom-right swings up
    ExpectNear(c[1], centre + Vec2{-100, 0}, 1e-2f);
}

TEST_F(UiTest, DrawsCanvasesBySortingOrderAndChildrenInHierarchyOrder) {
    // The fixture's canvas was enabled before the render system existed: it joins on its next frame.
    RenderSystem& rs = engine.EmplaceSystem<RenderSystem>();
    Frame();
    // This canvas was created first but has the higher order, so creation order and sorting order
    // disagree and the result shows which one counts.
    canvas->sortingOrder = 5;
    Node* otherNode = Node::Create("Other");
    auto* other = otherNode->AddComponent<Canvas>();
    other->sortingOrder = 1;

    // The red channel serves as a label, so each draw call can be traced back to its image.
    auto tagged = [](Image* img, float r) { img->color = Color(r, 0, 0, 1); };
    tagged(MakeImage(nullptr, "first", {10, 10}), 0.1f);
    Image* second = MakeImage(nullptr, "second", {10, 10});
    tagged(second, 0.2f);
    tagged(MakeImage(&second->node(), "secondChild", {10, 10}), 0.3f);
    Image* hidden = MakeImage(nullptr, "hidden", {10, 10});
    tagged(hidden, 0.9f);
    hidden->node().SetActive(false);
    Image* disabled = MakeImage(nullptr, "disabled", {10, 10});
    tagged(disabled, 0.8f);
    disabled->SetEnabled(false);
    tagged(MakeImage(otherNode, "onLowerCanvas", {10, 10}), 0.05f);

    NullRenderer r(1080, 1920);
    rs.RenderTo(r);
    std::vector<float> order;
    // Rounding to hundredths makes the values equal to the float literals below, since the vectors
    // are compared exactly.
    for (auto& call : r.calls()) order.push_back(std::round(call.color.r * 100) / 100);
    EXPECT_EQ(order, (std::vector<float>{0.05f, 0.1f, 0.2f, 0.3f}));

    canvas->SetEnabled(false);
    // No frame runs in between, so disabling must take effect at once. A count of 1 also needs
    // RenderTo to start its call list afresh, as the first pass left four calls.
    rs.RenderTo(r);
    ASSERT_EQ(r.calls().size(), 1u) << "a disabled canvas leaves the render system";
    EXPECT_NEAR(r.calls()[0].color.r, 0.05f, 1e-4f);
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesDownTheTree) {
    auto* groupA = MakeRect(nullptr, "a", {100, 100});
    groupA->node().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* groupB = MakeRect(&groupA->node(), "b", {100, 100});
    groupB->node().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* img = MakeImage(&groupB->node(), "img", {100, 100});
    img->color = Color(1, 1, 1, 0.8f);
    // The image's own alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2. The draw call has
    // to carry the same value.
    EXPECT_NEAR(img->effectiveColor().a, 0.2f, 1e-5f);
    NullRenderer r = DrawCanvas();
    ASSERT_EQ(r.calls().size(), 1u);
    EXPECT_NEAR(r.calls()[0].color.a, 0.2f, 1e-5f);
}

TEST_F(UiTest, RectMaskClipsDrawingAndHits) {
    auto* view = MakeRect(nullptr, "view", {200, 200});
    view->node().AddComponent<RectMask2D>();
    // A button mostly outside the view: only the part inside shows and takes hits.
    Button* b = MakeButton(&view->node(), "half", {200, 200}, {150, 0});
    Vec2 centre = ToScreen({0, 0});
    // The button covers 50 to 250 pixels right of the centre and the mask ends at 100. So 80 hits,
    // while 150, the button's own middle, does not.
    EXPECT_EQ(EventSystem::RaycastTop(centre + Vec2{80, 0}), b->GetComponent<Graphic>());
    EXPECT_EQ(EventSystem::RaycastTop(centre + Vec2{150, 0}), nullptr) << "outside the mask";

    NullRenderer r = DrawCanvas();
    ASSERT_EQ(r.calls().size(), 1u);
    ASSERT_TRUE(r.calls()[0].clip.has_value());
    ClipRect clip = *r.calls()[0].clip;
    // Window pixels (top-left origin): the view spans x 440..640 and y 860..1060.
    EXPECT_EQ(clip.x, 440);
    EXPECT_EQ(clip.y, 860);
    EXPECT_EQ(clip.w, 200);
    EXPECT_EQ(clip.h, 200);
    EXPECT_FALSE(r.clipChanges().empty());
    EXPECT_FALSE(r.clipChanges().back().clip.has_value()) << "the clip is lifted after the canvas";
}

}  // namespace
