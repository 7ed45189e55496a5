// Texts never leave their boxes, in any of the eleven languages: the town's real interface is
// built, every panel is opened in turn, and every text on every canvas (screen and world) is
// laid out and measured against its rectangle. The walk knows no panel by name, so panels
// added later are measured as soon as they are on screen or hold a text.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "panels_fixture.h"
#include "platform/engine/node.h"
#include "platform/sdk/sdk_overlay.h"
#include "platform/text/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "town/panels/consent_panel.h"
#include "town/panels/language_panel.h"
#include "town_features/daily_reward.h"

using namespace panels_test;

namespace {

// Layout rounds to whole pixels; a box is missed by more than that only when a text overflows.
constexpr float kSlack = 1.0f;

struct Misfit {
    std::string path, text;
    brindle::Vec2 laidOut, box;
};

std::string Describe(const std::vector<Misfit>& misfits) {
    std::ostringstream out;
    for (const Misfit& m : misfits)
        out << "\n  " << m.path << " \"" << m.text << "\": " << m.laidOut.x << " x " << m.laidOut.y
            << " in a box of " << m.box.x << " x " << m.box.y;
    return out.str();
}

void Measure(brindle::Text& t, const brindle::Rect& box, const std::string& path, std::vector<Misfit>& out) {
    if (!t.enabled() || t.plainText().empty()) return;
    const brindle::Vec2 laidOut = t.preferredSize();
    if (laidOut.x > box.w + kSlack || laidOut.y > box.h + kSlack)
        out.push_back({path, t.plainText(), laidOut, {box.w, box.h}});
}

// Every text on screen: on an active node of an enabled canvas and not faded out.
std::vector<Misfit> VisibleMisfits() {
    std::vector<Misfit> out;
    for (brindle::Canvas* canvas : brindle::Canvas::ActiveCanvases())
        brindle::WalkCanvas(*canvas, [&](const brindle::Node& n, const brindle::UiWalkState& s) {
            if (s.alpha <= 0) return;
            for (brindle::Text* t : n.GetComponents<brindle::Text>())
                Measure(*t, s.frame.local, n.path(), out);
        });
    return out;
}

// Every text any canvas holds, shown or not, as it was last written.
std::vector<Misfit> HeldMisfits() {
    std::vector<Misfit> out;
    for (brindle::Text* t : brindle::FindObjectsOfType<brindle::Text>(true))
        if (t->node().GetComponentInParent<brindle::Canvas>())
            Measure(*t, brindle::RectTransform::FrameOf(t->node()).local, t->node().path(), out);
    return out;
}

class TextFitTest : public PanelsTest {
protected:
    struct Step {
        const char* what;
        std::function<void()> open, close;
    };

    // A town with something in every panel: built plots of each level, tasks, a ranking.
    void StartTown() {
        StartFreePlay(5000, 500, [this](GameData& d) {
            d.houseLevels = {1, 2, 3, 1, 0, 0, 0, 0};
            // Every level reached is already rewarded: no level-up panel stands in the way.
            d.cityLvl = d.rewardedCityLvl =
                assets->economy.GetLevel(assets->economy.GetPopulation(d.houseLevels, 0));
        });
    }
    void PressOrFail(const std::string& id) { ASSERT_TRUE(Press(id)) << id << " on " << Panels(); }

    // The panels, each opened as the game opens it, then closed again.
    std::vector<Step> Steps() {
        auto upgrade = [this](bool house, int32_t level) {
            return [this, house, level] {
                popups()->ShowHouseUpgradePanel(
                    true, 120, 3, 3, level, &BiomeType::Forest(), [](int32_t) {}, [] {}, [] {}, house, 0);
            };
        };
        auto press = [this](const char* id) { return [this, id] { PressOrFail(id); }; };
        return {
            {"the town", [] {}, [] {}},
            {"build offer, houses", [this] { OpenBuildOffer(offer_, 3, false); }, press("build.close")},
            {"build offer, gardens",
             [this] {
                 OpenBuildOffer(offer_, 3, false);
                 PressOrFail("build.gardens");
             },
             press("build.close")},
            {"house upgrade to 2", upgrade(true, 1), press("upgrade.exit")},
            {"house upgrade to 3", upgrade(true, 2), press("upgrade.exit")},
            {"garden upgrade to 2", upgrade(false, 1), press("upgrade.exit")},
            {"garden upgrade to 3", upgrade(false, 2), press("upgrade.exit")},
            {"demolition",
             [this, upgrade] {
                 upgrade(true, 1)();
                 Wait(0.4f);
                 PressOrFail("upgrade.destroy");
             },
             [this] {
                 PressOrFail("destroy.no");
                 Wait(0.4f);
                 PressOrFail("upgrade.exit");
             }},
            {"house at the top level",
             [this] {
                 popups()->ShowMaxLevelPanel(
                     true, 3, &BiomeType::Forest(), 0, [] {}, [] {});
             },
             press("maxlevel.exit")},
            {"garden at the top level",
             [this] {
                 popups()->ShowMaxLevelPanel(
                     false, 3, &BiomeType::Forest(), 0, [] {}, [] {});
             },
             press("maxlevel.exit")},
            {"speed-up",
             [this] {
                 popups()->ShowSpeedUpPanel(
                     &BiomeType::Forest(), 0, 0, [] {}, [] {}, [] {}, 2, 10, 20, true);
             },
             press("speedup.close")},
            {"landmark",
             [this] {
                 popups()->ShowSpecialHousePanel(
                     4, [] {}, &BiomeType::Forest());
             },
             press("special.exit")},
            {"bank", [this] { gc->ProcessBankClick(); }, press("bank.close")},
            {"bank at its top level",
             [this] {
                 popups()->ShowBankPanel(
                     false, 12500, 0, 0, [] {}, [] {}, 99);
             },
             press("bank.close")},
            {"level-up", [this] { popups()->ShowLvlupPanel(12, 25, [] {}); }, press("levelup.claim")},
            {"league reward", [this] { popups()->ShowRewardPanel(1000, [] {}); }, press("reward.claim")},
            {"no connection", [this] { popups()->ShowConnectionPanel(); }, press("connection.ok")},
            {"vault", press("top.vault"), press("vault.exit")},
            {"gift", press("bottom.gift"), press("gift.close")},
            {"options",
             [this] {
                 PressOrFail("top.settings");
                 Wait(0.4f);
                 PressOrFail("options.music");  // both switch labels
             },
             [this] {
                 PressOrFail("options.music");
                 PressOrFail("options.close");
             }},
            {"tasks", press("bottom.tasks"), press("tasks.close")},
            {"ranking", press("top.rank"), press("rank.exit")},
            {"daily reward",
             [this] {
                 if (DailyReward* d = gc->dailyReward.get()) d->Show();
             },
             press("daily.close")},
            {"album", press("bottom.encyclopedia"), press("album.close")},
            {"consent dialog",
             [this] {
                 consent_ = brindle::SdkOverlay::Create("ConsentDialog");
                 ConsentPanel::Create(consent_->node());
             },
             [this] {
                 if (brindle::SdkOverlay* o = consent_.get()) o->Close();
             }},
        };
    }

    OfferLog offer_;
    brindle::Ref<brindle::SdkOverlay> consent_;
};

TEST_F(TextFitTest, EveryTextOfEveryPanelFitsItsBoxInEveryLanguage) {
    // Texts are laid out in whole pixels, so the screen's size counts too: a phone, a small
    // phone and a landscape window.
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        TearDown();
        SetUp();
        brindle::Screen::SetSize(w, h);
        StartTown();
        auto& loc = brindle::Localization::Instance();
        const std::vector<Step> steps = Steps();
        for (const char* language : LanguagePanel::kLanguages) {
            SCOPED_TRACE(language);
            ASSERT_TRUE(loc.SetLanguage(language));
            for (const Step& step : steps) {
                SCOPED_TRACE(step.what);
                step.open();
                Wait(0.6f);  // grown to full size
                const std::vector<Misfit> misfits = VisibleMisfits();
                EXPECT_TRUE(misfits.empty()) << Describe(misfits);
                step.close();
                Wait(0.5f);
                ASSERT_EQ(Panels(), "TopPanel BottomPanel ") << "each panel closes before the next opens";
            }
            // Whatever the panels hold, shown or not, fits as well.
            const std::vector<Misfit> held = HeldMisfits();
            EXPECT_TRUE(held.empty()) << Describe(held);
        }
    }
}

// The check finds a text that runs out of its box: a label that does not fit itself.
TEST_F(TextFitTest, ATextThatRunsOverItsBoxIsFound) {
    StartTown();
    ASSERT_TRUE(VisibleMisfits().empty()) << Describe(VisibleMisfits());
    brindle::Text* label = gc->topPanel->cityNameTxt.get();
    ASSERT_NE(label, nullptr);
    label->bestFit = false;
    label->SetText("A CITY NAME FAR TOO LONG FOR THE LEVEL PANEL");
    const std::vector<Misfit> misfits = VisibleMisfits();
    ASSERT_EQ(misfits.size(), 1u) << Describe(misfits);
    EXPECT_EQ(misfits[0].text, "A CITY NAME FAR TOO LONG FOR THE LEVEL PANEL");
    label->bestFit = true;
    EXPECT_TRUE(VisibleMisfits().empty()) << "fitted, the same name stays inside";
}

}  // namespace
