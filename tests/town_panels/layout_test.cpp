// The interface fits the device: a tablet shape scales by height (and moves the level panel up
// into the wider top bar), a phone shape by width, and the tallest popups stay on screen.
#include <gtest/gtest.h>

#include "panels_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "town/panels/bottom_menu_check.h"
#include "town/panels/level_panel.h"

using namespace panels_test;

namespace {

// Shared geometry for the cases below, worked out in screen pixels after canvas scaling.
class LayoutTest : public PanelsTest {
protected:
    // Corner 0 gives the origin and corner 2 the opposite one, so the result holds for upright
    // nodes; a rotated one would be measured wrongly.
    static brindle::Rect ScreenRect(brindle::Node* n) {
        auto c = n->GetComponent<brindle::RectTransform>()->GetScreenCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // Half a pixel of slack on every side keeps rounding in the scaled corners from failing a
    // panel that sits flush with the edge.
    static bool OnScreen(const brindle::Rect& r, int w, int h) {
        const float slack = 0.5f;
        return r.x >= -slack && r.y >= -slack && r.x + r.w <= static_cast<float>(w) + slack &&
               r.y + r.h <= static_cast<float>(h) + slack;
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one ending
    // at x = 100 and one starting there give 100 < 100, which is false.
    static bool Overlap(const brindle::Rect& a, const brindle::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
};

TEST_F(LayoutTest, TabletAndPhoneShapesScaleTheInterfaceToFit) {
    struct Case {
        int w, h;
        bool tablet;
    };
    for (Case c : {Case{1080, 1440, true}, Case{1080, 1920, false}, Case{1536, 2048, true},
                   Case{1080, 2400, false}, Case{720, 1280, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Every shape gets a fresh town, and the size is set before play starts so that the panels
        // begin with it.
        TearDown();
        SetUp();
        brindle::Screen::SetSize(c.w, c.h);
        StartFreePlay();
        EXPECT_EQ(BottomMenuCheck::IsTabletShape(c.w, c.h), c.tablet);
        auto checks = brindle::FindObjectsOfType<BottomMenuCheck>();
        ASSERT_EQ(checks.size(), 4u) << "the top bar, the bottom menu, the popups and the tutorial's guide";
        for (BottomMenuCheck* check : checks)
            EXPECT_EQ(check->scaler->matchWidthOrHeight, c.tablet ? check->tabletValue : check->phoneValue);
        LevelPanel* level = gc->topPanel->levelPanel.get();
        EXPECT_EQ(level->transform().localPosition(), c.tablet ? brindle::Vec3(0, 110, 0) : brindle::Vec3());
        EXPECT_FALSE(Overlap(ScreenRect(&level->node()), ScreenRect(&gc->topPanel->diamondsBtn->node())));
        EXPECT_FALSE(Overlap(ScreenRect(&level->node()), ScreenRect(gc->topPanel->coinsGroup.get())));

        // The tallest popups, grown, stay inside the screen.
        OfferLog offer;
        OpenBuildOffer(offer);
        EXPECT_TRUE(OnScreen(ScreenRect(popups()->buildPanel.get()), c.w, c.h));
        // The build popup is closed and given time to go before the settings open, so each popup
        // is measured by itself.
        ASSERT_TRUE(Press("build.close"));
        Wait(0.4f);
        ASSERT_TRUE(Press("top.settings"));
        Wait(0.4f);
        EXPECT_TRUE(OnScreen(ScreenRect(popups()->optionsPanel.get()), c.w, c.h));
        // The bottom menu's tabs too.
        EXPECT_TRUE(OnScreen(ScreenRect(&ButtonOf("bottom.gift")->node()), c.w, c.h));
        EXPECT_TRUE(OnScreen(ScreenRect(&ButtonOf("top.settings")->node()), c.w, c.h));
    }
}

// Pins the boundary from both sides: 650 / 1000 = 0.65 stays a phone, 651 / 1000 = 0.651 is
// already a tablet.
TEST_F(LayoutTest, TheShapeIsMeasuredAgainstTwoThirdsWidth) {
    EXPECT_FALSE(BottomMenuCheck::IsTabletShape(650, 1000)) << "exactly 0.65 is still a phone";
    EXPECT_TRUE(BottomMenuCheck::IsTabletShape(651, 1000));
    EXPECT_TRUE(BottomMenuCheck::IsTabletShape(1920, 1080)) << "a landscape screen";
    // A height of zero has no ratio, and must come out as a phone.
    EXPECT_FALSE(BottomMenuCheck::IsTabletShape(1080, 0));
}

}  // namespace
