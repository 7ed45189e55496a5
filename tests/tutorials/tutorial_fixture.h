// The running town for the tutorial's tests: a new player's town (or one restored at a
// checkpoint), taps on plots and on the screen through the input layer as a finger gives them,
// and what the guide shows: her words, her hands and the next button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/text/localization.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "support/build_puzzle_player.h"
#include "support/packing_play.h"
#include "town/blackout.h"
#include "town/build_cycle_fixture.h"
#include "town_features/daily_reward.h"
#include "tutorials/dynamic_tutorial_text.h"
#include "tutorials/pointing_hand.h"
#include "tutorials/tutorial.h"

namespace tutorial_test {

using State = Tutorial::TutorialState;

class TutorialTest : public town_test::BuildCycleTest {
protected:
    // A first start: no record yet. The consent dialog is answered as a player does.
    void StartNewPlayer() {
        LoadTown();
        Frame();
        if (rec->consent->IsShowing()) rec->consent->Close();
        Frame();
    }
    // A town whose tutorial stopped at `stage`, from `d`.
    void StartAtCheckpoint(GameData d, int32_t stage) {
        d.tutorialFinished = false;
        d.tutorialStage = stage;
        d.tasksGenerated = true;
        d.vadezizuzuCollection.assign(GameData::kVadezizuzuRows, std::vector<int32_t>(4, 0));
        StartTown(d);
    }

    brindle::Vec2 PlotOnScreen(int g) {
        HouseSlot* h = Plot(g);
        brindle::Vec2 world = h->GetComponent<brindle::Collider2D>()->bounds().center();
        return brindle::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
    }
    // Taps the plot and lets what it opens grow in.
    void TapPlot(int g) {
        TapScreen(PlotOnScreen(g));
        Wait(0.4f);
    }
    // A tap on bare grass beside the plots: no plot, no button.
    void TapGrass() { TapScreen({980, 1100}); }

    // Plays the minigame that comes (the build puzzle piece by piece, the packing puzzle by its
    // solution) and waits for the town, its fade cleared so that it takes taps again.
    void PlayMinigame() {
        ASSERT_TRUE(WaitUntil(
            [] { return brindle::testing::PlayableBuildPuzzle() || packing_test::StartedPackingLevel(); },
            10))
            << "no minigame came";
        if (brindle::testing::PlayableBuildPuzzle())
            ASSERT_TRUE(brindle::testing::SolveBuildPuzzle(*input, [this] { Frame(); }));
        else
            ASSERT_TRUE(packing_test::SolveRunningPackingLevel());
        ASSERT_TRUE(WaitUntil(
            [this] {
                Blackout* fade = gc->blackout.get();
                const bool fading = fade && fade->canvas && fade->canvas->activeSelf();
                return !gc->minigameRunning() && !gc->panelIsActive && !fading;
            },
            10));
        Wait(0.2f);
    }
    // Waits until the plot's timer runs, then finishes it with diamonds in its speed-up offer.
    void SpeedUp(int g) {
        ASSERT_TRUE(WaitUntil([&] { return Plot(g)->duringWork && gc->processInput; }, 10));
        TapPlot(g);
        ASSERT_TRUE(Shows("SpeedUpPanel"));
        ASSERT_TRUE(Press("speedup.diamonds"));
        Wait(0.4f);
    }

    Tutorial* t() { return tutorial(); }
    // The guide's words as they will read once typed.
    std::string Words() { return t()->dynamicTutorialText->fullText(); }
    std::string Says(State s) { return t()->ShowDialog(s); }
    bool GirlUp() {
        brindle::Node* g = t()->girl.get();
        return g && g->activeSelf() && std::abs(g->transform().localPosition().y - t()->girlUpPosition) < 1;
    }
    bool BubbleShown() {
        brindle::Node* b = t()->bubble.get();
        return b && b->activeInHierarchy() && b->transform().localScale().x > 0.99f;
    }
    static bool Seen(PointingHand* h) { return h && h->visible(); }
    int32_t StoredStage() { return SavedRecord().tutorialStage; }
    std::vector<std::string> TutorialEvents() {
        std::vector<std::string> out;
        for (const std::string& e : rec->analytics->eventNames())
            if (e.rfind("Tutorial_", 0) == 0 || e == "First_Open") out.push_back(e);
        return out;
    }
};

}  // namespace tutorial_test
