// The interface fits the device: a tablet shape scales by height, a phone shape by width, a
// screen wider than 3:4 keeps a portrait play area in its middle; in every shape the bars stay
// inside the play area, nothing overlaps, the tallest popups stay on screen, taps reach what
// is drawn, and a resized window lays everything out again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "panels_fixture.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "town/biome.h"
#include "town/house_slot.h"
#include "town/lock.h"
#include "town/panels/bottom_menu_check.h"
#include "town/panels/level_panel.h"
#include "town/panels/panel_kit.h"
#include "town/special_house_slot.h"

using namespace panels_test;

namespace {

class LayoutTest : public PanelsTest {
protected:
    static brindle::Rect ScreenRect(brindle::Node* n) {
        auto c = n->GetComponent<brindle::RectTransform>()->GetScreenCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    static bool OnScreen(const brindle::Rect& r, int w, int h) {
        const float slack = 0.5f;
        return r.x >= -slack && r.y >= -slack && r.x + r.w <= static_cast<float>(w) + slack &&
               r.y + r.h <= static_cast<float>(h) + slack;
    }
    static bool Overlap(const brindle::Rect& a, const brindle::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    static bool Inside(const brindle::Rect& r, const brindle::Rect& area) {
        const float slack = 0.5f;
        return r.x >= area.x - slack && r.y >= area.y - slack && r.x + r.w <= area.x + area.w + slack &&
               r.y + r.h <= area.y + area.h + slack;
    }
    static std::string Describe(const brindle::Rect& r) {
        return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.w) + " x " +
               std::to_string(r.h);
    }
    // The screen rectangle of a sprite's picture.
    static brindle::Rect SpriteOnScreen(const brindle::SpriteRenderer* sr) {
        const brindle::Bounds b = sr->bounds();
        const brindle::Camera* cam = brindle::Camera::main();
        const brindle::Vec2 lo = cam->WorldToScreenPoint({b.min.x, b.min.y, 0}).xy();
        const brindle::Vec2 hi = cam->WorldToScreenPoint({b.max.x, b.max.y, 0}).xy();
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // The block a text fills, placed in its rectangle as it is drawn (centred there).
    static brindle::Rect TextOnScreen(brindle::Text* t) {
        const brindle::Rect box = ScreenRect(&t->node());
        const brindle::Vec2 laid = t->preferredSize();
        const float scale = box.w / std::max(1.0f, brindle::RectTransform::FrameOf(t->node()).local.w);
        const float w = laid.x * scale, h = laid.y * scale;
        return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
    }
    brindle::Node* BottomBar() { return gc->bottomPanel->node().Find("Bar"); }
};

TEST_F(LayoutTest, TabletAndPhoneShapesScaleTheInterfaceToFit) {
    struct Case {
        int w, h;
        bool tablet;
    };
    for (Case c : {Case{1080, 1440, true}, Case{1080, 1920, false}, Case{1536, 2048, true},
                   Case{1080, 2400, false}, Case{720, 1280, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        TearDown();
        SetUp();
        brindle::Screen::SetSize(c.w, c.h);
        StartFreePlay();
        EXPECT_EQ(BottomMenuCheck::IsTabletShape(c.w, c.h), c.tablet);
        auto checks = brindle::FindObjectsOfType<BottomMenuCheck>();
        ASSERT_EQ(checks.size(), 5u)
            << "the shades beside the play area, the top bar, the bottom menu, the popups "
               "and the tutorial's guide";
        for (BottomMenuCheck* check : checks)
            EXPECT_EQ(check->scaler->matchWidthOrHeight, c.tablet ? check->tabletValue : check->phoneValue);
        LevelPanel* level = gc->topPanel->levelPanel.get();
        EXPECT_EQ(level->transform().localPosition(), brindle::Vec3()) << "under the bar on every shape";
        EXPECT_FALSE(Overlap(ScreenRect(&level->node()), ScreenRect(&gc->topPanel->diamondsBtn->node())));
        EXPECT_FALSE(Overlap(ScreenRect(&level->node()), ScreenRect(gc->topPanel->coinsGroup.get())));

        // The tallest popups, grown, stay inside the screen.
        OfferLog offer;
        OpenBuildOffer(offer);
        EXPECT_TRUE(OnScreen(ScreenRect(popups()->buildPanel.get()), c.w, c.h));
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

TEST_F(LayoutTest, TheShapeIsMeasuredAgainstTwoThirdsWidth) {
    EXPECT_FALSE(BottomMenuCheck::IsTabletShape(650, 1000)) << "exactly 0.65 is still a phone";
    EXPECT_TRUE(BottomMenuCheck::IsTabletShape(651, 1000));
    EXPECT_TRUE(BottomMenuCheck::IsTabletShape(1920, 1080)) << "a landscape screen";
    EXPECT_FALSE(BottomMenuCheck::IsTabletShape(1080, 0));
}

// Window shapes from a tall phone (9:21) to a wide window (16:9): the bars, the level panel and
// the tabs lie inside the play area and clear of each other, the padlock clear of its sign, and
// a tap on a plot opens that plot.
TEST_F(LayoutTest, InEveryWindowShapeTheBarsStayInsideAndNothingOverlaps) {
    struct Case {
        int w, h;
    };
    for (Case c : {Case{720, 1280}, Case{1080, 1920}, Case{1080, 2340}, Case{1080, 2520}, Case{1200, 1920},
                   Case{1280, 1920}, Case{1536, 2048}, Case{1920, 1080}, Case{1280, 720}, Case{2048, 1536}}) {
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        SCOPED_TRACE(size);
        TearDown();
        SetUp();
        brindle::Screen::SetSize(c.w, c.h);
        StartFreePlay(150, 10, [](GameData& d) { d.houseLevels = {1, 0, 0, 0, 0, 0, 0, 0}; });
        Wait(1.2f);  // the lock's glide

        // The play area: the whole screen up to 3:4, else a 3:4 area in the middle.
        const brindle::Rect area = BottomMenuCheck::PlayArea(c.w, c.h);
        const float aspect = static_cast<float>(c.w) / static_cast<float>(c.h);
        EXPECT_LE(area.w / area.h, BottomMenuCheck::kMaxPlayAspect + 1e-3f);
        EXPECT_TRUE(Inside(area, {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)}));
        if (aspect <= BottomMenuCheck::kMaxPlayAspect) {
            EXPECT_FLOAT_EQ(area.w, static_cast<float>(c.w));
        } else {
            EXPECT_NEAR(area.x + area.w / 2, c.w / 2.0f, 1.0f) << "centred";
            EXPECT_FLOAT_EQ(area.h, static_cast<float>(c.h));
        }

        const brindle::Rect topBar = ScreenRect(gc->topPanel->barBackground.get());
        const brindle::Rect level = ScreenRect(&gc->topPanel->levelPanel->node());
        const brindle::Rect bottomBar = ScreenRect(BottomBar());
        std::vector<std::pair<std::string, brindle::Rect>> parts = {
            {"top bar", topBar}, {"level panel", level}, {"bottom bar", bottomBar}};
        for (const char* id : {"top.settings", "top.diamonds", "top.rank", "top.vault", "top.mowing",
                               "bottom.encyclopedia", "bottom.tasks", "bottom.town", "bottom.gift"})
            parts.emplace_back(id, ScreenRect(&ButtonOf(id)->node()));
        for (const auto& [name, r] : parts) EXPECT_TRUE(Inside(r, area)) << name << " " << Describe(r);
        EXPECT_FLOAT_EQ(topBar.w, area.w) << "the bars span the play area";
        EXPECT_FLOAT_EQ(bottomBar.w, area.w);

        // What must not overlap: the bars and the level panel, the side buttons and those, the
        // tabs one another; the buttons in the top bar one another.
        auto clear = [&](const std::string& a, const std::string& b) {
            auto find = [&](const std::string& n) {
                for (const auto& [name, r] : parts)
                    if (name == n) return r;
                ADD_FAILURE() << n;
                return brindle::Rect{};
            };
            EXPECT_FALSE(Overlap(find(a), find(b))) << a << " and " << b;
        };
        clear("top bar", "level panel");
        clear("level panel", "bottom bar");
        clear("top bar", "bottom bar");
        for (const char* side : {"top.rank", "top.vault", "top.mowing"})
            for (const char* other : {"top bar", "level panel", "bottom bar"}) clear(side, other);
        clear("top.rank", "top.vault");
        clear("top.diamonds", "top.settings");
        const char* tabs[] = {"bottom.encyclopedia", "bottom.tasks", "bottom.town", "bottom.gift"};
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) clear(tabs[i], tabs[j]);
        // The tabs stand on the bar, spread over it rather than bunched in its middle.
        const brindle::Rect first = ScreenRect(&ButtonOf(tabs[0])->node());
        const brindle::Rect last = ScreenRect(&ButtonOf(tabs[3])->node());
        EXPECT_NEAR(first.x + first.w / 2 - area.x, area.w / 8, 1.0f);
        EXPECT_NEAR(area.x + area.w - (last.x + last.w / 2), area.w / 8, 1.0f);
        EXPECT_LT(first.y, bottomBar.y + bottomBar.h);

        // The lock: the padlock stands clear of its sign and of the sign's writing, also at the
        // top of the sign's pulse.
        Lock* lock = gc->lockPanel.get();
        ASSERT_NE(lock, nullptr);
        brindle::Node* board = lock->panel.get();
        for (float pulse : {1.0f, 1.1f}) {
            board->transform().SetLocalScale(pulse);
            const brindle::Rect padlock = SpriteOnScreen(lock->padlockSR.get());
            EXPECT_FALSE(Overlap(padlock, SpriteOnScreen(board->GetComponent<brindle::SpriteRenderer>())))
                << "padlock " << Describe(padlock) << " pulse " << pulse;
            for (brindle::Text* t : {lock->levelTxt.get(), lock->tasksCount.get()})
                EXPECT_FALSE(Overlap(padlock, TextOnScreen(t))) << t->text << " pulse " << pulse;
        }
        board->transform().SetLocalScale(1.0f);

        // The town's whole width is in view: on a phone taller than 9:16 the plots at its edges
        // (the landmark's among them) stand between the screen's sides, not cut by them.
        std::vector<brindle::Node*> plots;
        for (auto& h : gc->biomes[0]->houses) plots.push_back(&h->node());
        plots.push_back(&gc->biomes[0]->specialHouse->node());
        for (brindle::Node* n : plots) {
            const auto* box = n->GetComponent<brindle::BoxCollider2D>();
            ASSERT_NE(box, nullptr) << n->name();
            const brindle::Vec3 at = n->transform().position();
            const float left = at.x + box->offset.x - box->size.x / 2, right = left + box->size.x;
            const brindle::Camera* cam = brindle::Camera::main();
            EXPECT_GE(cam->WorldToScreenPoint({left, at.y, 0}).x, 0.0f) << n->name();
            EXPECT_LE(cam->WorldToScreenPoint({right, at.y, 0}).x, static_cast<float>(c.w)) << n->name();
        }

        // A tap on a plot, where the camera draws it, opens that plot's offer.
        const brindle::Vec3 plot = Plot(1)->transform().position() + brindle::Vec3{0, 0.3f, 0};
        TapScreen(brindle::Camera::main()->WorldToScreenPoint(plot).xy());
        Frame();
        EXPECT_TRUE(Shows("BuildPanel")) << Panels();
    }
}

// Labels of the bottom tabs keep well inside the tab's face in every language, all four at one
// size, so no tab shouts over the others.
TEST_F(LayoutTest, TabLabelsShareOneSizeAndKeepInsideTheTabsFace) {
    StartFreePlay();
    auto& loc = brindle::Localization::Instance();
    for (const std::string& language : loc.languages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(loc.SetLanguage(language));
        Frame();
        float size = -1;
        for (const char* id : {"bottom.encyclopedia", "bottom.tasks", "bottom.town", "bottom.gift"}) {
            brindle::Button* tab = ButtonOf(id);
            brindle::Text* label = tab->node().Find("Label")->GetComponent<brindle::Text>();
            // The skin draws the face 20 units in from each side of the tab.
            const float face = brindle::RectTransform::FrameOf(tab->node()).local.w - 2 * 20;
            EXPECT_LE(label->preferredSize().x, face - 2 * 10) << id << " " << label->text;
            if (size < 0) size = label->appliedFontSize();
            EXPECT_FLOAT_EQ(label->appliedFontSize(), size) << id;
        }
    }
}

// A window resized while the game runs lays the interface out again for its new shape, and
// the coins of a reward still fly to the counter they are counted in.
TEST_F(LayoutTest, AResizedWindowLaysTheInterfaceOutAgain) {
    StartFreePlay();
    auto* check = gc->topPanel->GetComponent<BottomMenuCheck>();
    ASSERT_NE(check, nullptr);
    struct Case {
        int w, h;
        bool tablet;
    };
    for (Case c : {Case{1920, 1080, true}, Case{1080, 1920, false}, Case{2048, 1536, true}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        brindle::Screen::SetSize(c.w, c.h);
        Frame();
        const brindle::Rect area = BottomMenuCheck::PlayArea(c.w, c.h);
        const brindle::Rect topBar = ScreenRect(gc->topPanel->barBackground.get());
        EXPECT_NEAR(topBar.x, area.x, 0.5f);
        EXPECT_NEAR(topBar.w, area.w, 0.5f);
        EXPECT_NEAR(topBar.y + topBar.h, static_cast<float>(c.h), 0.5f) << "at the top of the screen";
        EXPECT_NEAR(ScreenRect(BottomBar()).y, 0, 0.5f) << "at the bottom";
        EXPECT_EQ(check->scaler->matchWidthOrHeight, c.tablet ? check->tabletValue : check->phoneValue);
        EXPECT_TRUE(Inside(ScreenRect(&ButtonOf("bottom.gift")->node()), area));
    }

    // In the landscape window the burst of coins starts at its source and ends on the counter.
    brindle::Screen::SetSize(1920, 1080);
    Frame();
    brindle::Node* from = &ButtonOf("bottom.gift")->node();
    panel_kit::RewardBurst(from, panel_kit::Reward::Coins);
    auto flying = [this] {
        std::vector<brindle::Node*> out;
        for (brindle::Node* n : gc->topPanel->node().children())
            if (n->name() == "Flying icon/coin") out.push_back(n);
        return out;
    };
    ASSERT_FALSE(flying().empty());
    brindle::Node* coin = flying().front();
    const brindle::Vec2 start = panel_kit::ScreenCentre(coin), source = panel_kit::ScreenCentre(from);
    EXPECT_NEAR(start.x, source.x, 1.0f);
    EXPECT_NEAR(start.y, source.y, 1.0f);
    // Where the last coin was seen, the frame before it landed and went.
    brindle::Vec2 at = start;
    for (int frames = 0; !flying().empty() && frames < 300; ++frames) {
        at = panel_kit::ScreenCentre(flying().back());
        Frame();
    }
    const brindle::Vec2 counter = panel_kit::ScreenCentre(&gc->topPanel->coinImg->node());
    EXPECT_LT((at - counter).Length(), 0.1f * (source - counter).Length())
        << "at " << at.x << ", " << at.y << "; the counter at " << counter.x << ", " << counter.y;
}

}  // namespace
