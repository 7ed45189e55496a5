// The build puzzle's rules, played in the running town: the fit test against a piece's own
// slot (inclusive threshold), the wobble back, the progress bar, the first-time hint, the
// layout draw, placed pieces, the celebration, the skip through a rewarded advert and the
// reports of special buildings.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "minigames/building_animator.h"
#include "minigames/piece_pointer.h"
#include "minigames/placeable_piece.h"
#include "minigames/progress_bar.h"
#include "minigames/puzzle_controler.h"
#include "minigames/target_piece.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/random.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "services/analytics.h"
#include "services/audio_manager.h"
#include "support/build_puzzle_player.h"
#include "town/build_cycle_fixture.h"
#include "town/dude.h"
#include "town/panels/button_grayer.h"
#include "town/panels/panel_kit.h"

using brindle::Vec3;

namespace {

// The town's analytics, remembering the reports the puzzle makes.
class ListeningAnalytics : public Analytics {
public:
    // Points at the fixture's `heard` list and stays null until `Start` sets it. `Hear` drops
    // whatever is reported before that.
    std::vector<std::string>* heard = nullptr;
    void LogSkipBuildMinigame() override { Hear("LogSkipBuildMinigame"); }
    void LogRewardedAdEvent(const std::string& source) override { Hear("LogRewardedAdEvent " + source); }
    void LogSpecialHouseCompleted(int32_t id) override {
        Hear("LogSpecialHouseCompleted " + std::to_string(id));
    }
    void LogSpecialHouseSkipped(int32_t id) override { Hear("LogSpecialHouseSkipped " + std::to_string(id)); }

private:
    // Appends in call order, so tests that compare the whole list check the sequence and number of
    // reports as well as their text.
    void Hear(std::string what) {
        if (heard) heard->push_back(std::move(what));
    }
};

// Seconds from the last fit to the hand-back, as the sum of the celebration's four waits. Tests
// wait slightly less or slightly more than this to land on either side of the hand-back.
constexpr float kTimeline = PuzzleControler::kBeforeAnimation + PuzzleControler::kBeforeJump +
                            PuzzleControler::kBeforeParticles + PuzzleControler::kBeforeHandBack;

// Starts the town and its puzzle, then gives tests shortcuts for playing it. `Drop` and `Fit` call
// the piece's mouse handlers directly. Tests about the pointer itself push events or use
// `DragPiece`, so that the input path is exercised too.
class PuzzleRulesTest : public town_test::BuildCycleTest {
protected:
    // The town (its tutorial over unless told), then the puzzle of house style `style` on the
    // first plot, or of landmark `landmark` on the first special plot, once it is playable.
    PuzzleControler* Start(int32_t style, bool tutorialFinished = true,
                           const std::function<void(GameData&)>& edit = {}) {
        GameData d = Finished(brindle::DateTime::Now());
        d.tutorialFinished = tutorialFinished;
        // Runs after `tutorialFinished` is set, so an edit has the last word on the saved game
        // before the town starts from it.
        if (edit) edit(d);
        StartTown(d);
        if (!engine->GetSystem<brindle::AudioSystem>()) engine->EmplaceSystem<brindle::AudioSystem>();
        // The listener replaces the town's analytics before the minigame is loaded, so reports
        // made during loading are heard as well.
        auto* listening = gc->node().AddComponent<ListeningAnalytics>();
        listening->heard = &heard;
        gc->analytics = listening;
        // Styles above 3 are landmarks and need a special plot. For example, 7 goes to
        // `Special(1)`, while 2 goes to `Plot(0)`.
        if (style > 3)
            gc->LoadSpecialBuildingMiniGame(*Special(1), style);
        else
            gc->LoadBuildMinigame(*Plot(0), style);
        // A timeout here records a failure but does not stop the test. `Start` then returns null,
        // so callers assert on the pointer before using it.
        EXPECT_TRUE(WaitUntil([] { return brindle::testing::PlayableBuildPuzzle() != nullptr; }, 5));
        PuzzleControler* p = brindle::testing::PlayableBuildPuzzle();
        if (p) {
            // Counts the hand-backs, then hands back to the town as it would.
            auto town = p->completedCallback;
            // `town` is captured by copy because this assignment replaces the stored callback.
            // Without the copy the town would never be told, and the tests that wait for the
            // minigame to end would time out.
            p->completedCallback = [this, town] {
                ++handedBack;
                if (town) town();
            };
        }
        return p;
    }
    // Looks a piece up by its `Index`, which pairs it with the slot of the same `Index`, and not
    // by its place in the list. Empty references are skipped, and null means no such piece.
    static PlaceablePiece* Piece(PuzzleControler* p, int32_t index) {
        for (auto& x : p->pieces)
            if (x.get() && x->Index == index) return x.get();
        return nullptr;
    }
    static TargetPiece* Slot(PuzzleControler* p, int32_t index) {
        for (auto& x : p->targets)
            if (x.get() && x->Index == index) return x.get();
        return nullptr;
    }
    static Vec3 At(TargetPiece* s) { return s->transform().position(); }
    // A press, the piece carried to `at`, and the release.
    static void Drop(PlaceablePiece* piece, Vec3 at) {
        // No frame runs between press and release, so no drag update or tween can shift the piece
        // off `at` before the drop is judged.
        piece->OnMouseDown();
        piece->transform().SetPosition(at);
        piece->OnMouseUp();
    }
    // Drops the piece at zero distance from its own slot, which is within any threshold that is
    // not negative. Both the piece and the slot must exist.
    static void Fit(PuzzleControler* p, int32_t index) { Drop(Piece(p, index), At(Slot(p, index))); }
    // Takes a pointer to member, so a test can name the player it means. A player that is not set
    // counts as silent.
    static bool Playing(brindle::Ref<brindle::AudioPlayer> AudioManager::*player) {
        brindle::AudioPlayer* a = (AudioManager::Create()->*player).get();
        return a && a->isPlaying();
    }
    // Called just before the action under test, so that a sound still running from an earlier step
    // cannot satisfy a later `Playing` check.
    static void StopSounds() {
        for (auto& [name, player] : AudioManager::PlayerTable())
            if (brindle::AudioPlayer* a = (AudioManager::Create()->*player).get()) a->Stop();
    }
    float Fill(PuzzleControler* p) { return p->progressBar->progressImg->fillAmount; }

    std::vector<std::string> heard;
    // Belongs to the fixture, so `Restart` within one test does not clear it. Tests that loop over
    // cases reset it themselves.
    int handedBack = 0;
};

TEST_F(PuzzleRulesTest, APieceFitsWithinTheThresholdOfItsOwnSlotOnly) {
    PuzzleControler* p = Start(1);
    ASSERT_NE(p, nullptr);
    ASSERT_GE(p->pieces.size(), 4u);
    struct Case {
        const char* what;
        int32_t piece;
        bool oneUlpTighter;  // the threshold a hair below the distance
        bool placed;
    };
    const Case cases[] = {
        {"released exactly the threshold away", 0, false, true},
        {"released a hair beyond it", 1, true, false},
    };
    for (const Case& c : cases) {
        // The offset is about 0.36 units long. The distance is then measured from the resulting
        // positions, not written as a literal, so that rounding cannot spoil the exact comparison.
        const Vec3 drop = At(Slot(p, c.piece)) + Vec3{0.3f, 0.2f, 0};
        const float d = Vec3::Distance(drop, At(Slot(p, c.piece)));
        // `nextafter` towards zero gives the largest float below `d`. The first case therefore
        // tests distance equal to threshold, which fits, and the second tests the smallest
        // possible excess, which does not.
        p->placementTreshold = c.oneUlpTighter ? std::nextafter(d, 0.0f) : d;
        StopSounds();
        Drop(Piece(p, c.piece), drop);
        EXPECT_EQ(Piece(p, c.piece)->isPlacedCorrectly, c.placed) << c.what;
        EXPECT_EQ(Playing(&AudioManager::piecePlacedAudioSource), c.placed) << c.what;
        EXPECT_EQ(Playing(&AudioManager::pieceWrongUpAudioSource), !c.placed) << c.what;
    }
    EXPECT_EQ(p->placedPieces, 1);

    // Right on top of another slot, at no distance from it at all, a piece still goes back.
    p->placementTreshold = 0.45f;
    // Long enough for a rejected piece to wobble and fly home, so the next drop starts from rest.
    // The wait inside the loop does the same for piece 2.
    Wait(0.7f);
    PlaceablePiece* piece = Piece(p, 2);
    // The distance to each of these slots is zero, so only the mismatch of `Index` can turn the
    // piece away.
    for (auto& s : p->targets) {
        if (s->Index == 2) continue;
        Drop(piece, At(s.get()));
        EXPECT_FALSE(piece->isPlacedCorrectly) << "on slot " << s->Index;
        Wait(0.7f);
    }
    EXPECT_EQ(p->placedPieces, 1);
}

TEST_F(PuzzleRulesTest, ARejectedPieceWobblesThenFliesBackAndAPressMidWobbleLeavesItUpright) {
    PuzzleControler* p = Start(2);
    ASSERT_NE(p, nullptr);
    PlaceablePiece* piece = Piece(p, 0);
    // Copied before the first drop, so the later checks compare against the untouched tray
    // position and scale.
    const Vec3 start = piece->startPos;
    const float startScale = piece->startScale;
    EXPECT_EQ(start, piece->transform().position());
    Drop(piece, At(Slot(p, 1)));
    // The three samples fall about 0.05, 0.15 and 0.65 seconds after the release: in the first
    // tilt, in the opposite tilt, and after the flight home. Changing the wobble's timing means
    // moving these waits too.
    Wait(0.05f);
    EXPECT_GT(piece->transform().rotation(), 1.0f) << "tipping to 15 degrees";
    Wait(0.1f);
    EXPECT_LT(piece->transform().rotation(), -1.0f) << "then to -15";
    Wait(0.5f);
    EXPECT_FLOAT_EQ(piece->transform().rotation(), 0);
    EXPECT_LT(Vec3::Distance(piece->transform().position(), start), 1e-4f);
    EXPECT_FLOAT_EQ(piece->transform().localScale().x, startScale);

    Drop(piece, At(Slot(p, 1)));
    Wait(0.05f);
    // Proves the wobble is really under way. Otherwise the upright check after the press would
    // pass without testing anything.
    ASSERT_NE(piece->transform().rotation(), 0);
    piece->OnMouseDown();
    EXPECT_FLOAT_EQ(piece->transform().rotation(), 0) << "caught mid-wobble, it comes upright";
    piece->transform().SetPosition(At(Slot(p, 0)));
    piece->OnMouseUp();
    // Gives a leftover wobble or return flight time to show itself. If the press had not cancelled
    // them, the piece would end up tilted or away from its slot.
    Wait(0.3f);
    EXPECT_TRUE(piece->isPlacedCorrectly);
    EXPECT_FLOAT_EQ(piece->transform().rotation(), 0) << "and sits straight in its slot";
}

TEST_F(PuzzleRulesTest, AfterKOfNFitsTheBarFillsToKOverNAMomentLaterAndTheLastFitCompletes) {
    PuzzleControler* p = Start(3);
    ASSERT_NE(p, nullptr);
    const int n = static_cast<int>(p->targets.size());
    ASSERT_EQ(Fill(p), 0);
    for (int k = 1; k <= n; ++k) {
        const float before = Fill(p);
        Fit(p, k - 1);
        EXPECT_EQ(p->placedPieces, k);
        // The bar is read 0.15 and 0.55 seconds after each fit. With four slots, the first fit
        // would read 0 and then 0.25. `placedPieces` rises at once and only the bar lags behind
        // it.
        Wait(0.15f);
        EXPECT_FLOAT_EQ(Fill(p), before) << "the bar waits a moment after fit " << k;
        // Must be false for every fit but the last, so a celebration that starts early is caught
        // here.
        EXPECT_EQ(p->completing(), k == n);
        Wait(0.4f);
        EXPECT_FLOAT_EQ(Fill(p), static_cast<float>(k) / static_cast<float>(n)) << "after fit " << k;
    }
}

TEST_F(PuzzleRulesTest, TheFirstTimeHintGoesAfterTheSecondFitNotTheFirst) {
    PuzzleControler* p = Start(0, false);
    ASSERT_NE(p, nullptr);
    brindle::Node* text = &p->tutorialText->node();
    brindle::Node* finger = p->tutorialFinger.get();
    ASSERT_TRUE(text->activeInHierarchy());
    EXPECT_EQ(p->tutorialText->text, "BUILD A HOUSE BY MOVING PIECES");
    ASSERT_TRUE(finger->activeInHierarchy());
    // Its loop: a second to each of the four stops and a 0.4 s rest there, in order, forever.
    std::vector<int> rests;
    std::vector<int> frames;
    // Twelve seconds at 60 frames a second. A stop takes 1.4 seconds (1 moving, 0.4 resting), so
    // this covers eight full stops, or two trips round the four.
    for (int f = 0; f < 60 * 12; ++f) {
        Frame();
        // Stays -1 while the finger is between stops. The comparison is exact, so the finger has
        // to land precisely on each stop to be counted.
        int at = -1;
        for (int k = 0; k < 4; ++k)
            if (finger->transform().localPosition() == PuzzleControler::kFingerStops[k]) at = k;
        if (at < 0) continue;
        // A new rest begins only when the stop differs from the last one recorded. Further frames
        // at the same stop just lengthen the current count.
        if (rests.empty() || rests.back() != at) {
            rests.push_back(at);
            frames.push_back(0);
        }
        ++frames.back();
    }
    ASSERT_GE(rests.size(), 8u);
    for (size_t i = 1; i < rests.size(); ++i) EXPECT_EQ(rests[i], (rests[i - 1] + 1) % 4) << "rest " << i;
    // A rest of 0.4 seconds is 24 frames, give or take two at its ends. The first and last rests
    // are left out because the sampling window may cut them short.
    for (size_t i = 1; i + 1 < frames.size(); ++i) EXPECT_NEAR(frames[i], 24, 2) << "rest " << i;

    Fit(p, 0);
    EXPECT_TRUE(text->activeInHierarchy()) << "still there after the first fit";
    EXPECT_TRUE(finger->activeInHierarchy());
    Fit(p, 1);
    EXPECT_FALSE(text->activeInHierarchy()) << "gone after the second";
    EXPECT_FALSE(finger->activeInHierarchy());
}

TEST_F(PuzzleRulesTest, APlayerPastTheTutorialSeesNoHint) {
    PuzzleControler* p = Start(0, true);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->tutorialText->node().activeInHierarchy());
    EXPECT_FALSE(p->tutorialFinger->activeInHierarchy());
}

TEST_F(PuzzleRulesTest, StyleZeroDrawsAmongItsLayoutsAnyOtherStyleTakesItsFirst) {
    // The layouts differ only in biome, style and seed. The seed serves as a name tag that tells
    // the test which one was chosen.
    auto layout = [](const BiomeType& b, int32_t style, uint64_t seed) {
        LvlTemplate t;
        t.biome = &b;
        t.spriteIndex = style;
        t.picture = "house/forest/0/1";
        t.seed = seed;
        t.pieceCount = 4;
        return t;
    };
    const BiomeType& forest = BiomeType::Forest();
    // Forest style 0 has seeds 3, 4 and 6, and forest style 2 has 2 and 5. The winter entry shares
    // style 0 and comes first, so a choice that ignored the biome would show up.
    const std::vector<LvlTemplate> layouts = {
        layout(BiomeType::Winter(), 0, 1),
        layout(forest, 2, 2),
        layout(forest, 0, 3),
        layout(forest, 0, 4),
        layout(forest, 2, 5),
        layout(forest, 0, 6),
    };
    // A fixed seed makes the draws repeatable. With an even draw, the chance that thirty tries
    // miss one of three layouts is below one in ten thousand.
    brindle::Random::Seed(20270301);
    std::set<uint64_t> drawn;
    for (int run = 0; run < 30; ++run)
        for (int32_t style : {0, 2}) {
            // Each run gets a freshly loaded scene, and the frame after it lets the controller
            // appear. The layouts must be replaced before `Setup`, which makes the choice.
            engine->scenes().LoadScene(2);
            Frame();
            auto* p = brindle::FindObjectOfType<PuzzleControler>();
            ASSERT_NE(p, nullptr);
            p->lvlTemplates = layouts;
            p->Setup([] {}, &forest, style);
            ASSERT_NE(p->layout(), nullptr);
            EXPECT_EQ(p->layout()->biome, &forest);
            EXPECT_EQ(p->layout()->spriteIndex, style);
            if (style == 0)
                drawn.insert(p->layout()->seed);
            else
                EXPECT_EQ(p->layout()->seed, 2u) << "the first forest layout of style 2, every time";
        }
    EXPECT_EQ(drawn, (std::set<uint64_t>{3, 4, 6})) << "thirty draws meet all three";
}

TEST_F(PuzzleRulesTest, APlacedPieceIgnoresPressesDragsAndReleases) {
    PuzzleControler* p = Start(1);
    ASSERT_NE(p, nullptr);
    PlaceablePiece* piece = Piece(p, 0);
    Fit(p, 0);
    // Lets the piece settle in its slot, so `at` is its final position and any later difference
    // means it was moved.
    Wait(0.3f);
    const Vec3 at = piece->transform().position();
    const int order = piece->spriteRenderer->sortingOrder;
    EXPECT_EQ(order, PuzzleBoard::kPieceOrder - PlaceablePiece::kDragOrderRise)
        << "10 below where it started";
    int drops = 0;
    // Connected after the fit, so the drop that placed the piece is not counted and any count
    // above zero is a fault.
    brindle::ScopedConnection c = piece->OnDrop.Connect([&](PlaceablePiece&) { ++drops; });

    StopSounds();
    piece->OnMouseDown();
    EXPECT_FALSE(piece->isDragged);
    EXPECT_EQ(piece->spriteRenderer->sortingOrder, order);
    EXPECT_FALSE(Playing(&AudioManager::pieceUpAudioSource));
    piece->OnMouseUp();
    EXPECT_EQ(drops, 0);
    // A finger on it that drags away moves nothing.
    brindle::testing::DragPiece(
        *input, [this] { Frame(); }, *piece, *Slot(p, 1));
    EXPECT_EQ(piece->transform().position(), at);
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(p->placedPieces, 1);
}

TEST_F(PuzzleRulesTest, ALooseDraggedPieceRisesOverTheOthersAndComesBackDownWhenLetGo) {
    PuzzleControler* p = Start(1);
    ASSERT_NE(p, nullptr);
    PlaceablePiece* piece = Piece(p, 0);
    StopSounds();
    piece->OnMouseDown();
    EXPECT_TRUE(piece->isDragged);
    EXPECT_EQ(piece->spriteRenderer->sortingOrder, PuzzleBoard::kPieceOrder + PlaceablePiece::kDragOrderRise);
    EXPECT_TRUE(Playing(&AudioManager::pieceUpAudioSource));
    // Time for the piece to grow to its drag size. The sorting order and the sound are checked
    // before this wait because they change on the press itself.
    Wait(0.25f);
    EXPECT_FLOAT_EQ(piece->transform().localScale().x, piece->targetScale * PlaceablePiece::kDragScale);
    // Let go where it was picked up, away from its slot, the piece stays loose. Its order returns
    // to `kPieceOrder` at once, whereas a placed piece ends up lower still.
    piece->OnMouseUp();
    EXPECT_FALSE(piece->isDragged);
    EXPECT_EQ(piece->spriteRenderer->sortingOrder, PuzzleBoard::kPieceOrder);
}

TEST_F(PuzzleRulesTest, AFingerLostMidDragLetsThePieceGo) {
    PuzzleControler* p = Start(1);
    ASSERT_NE(p, nullptr);
    PlaceablePiece* piece = Piece(p, 0);
    brindle::InputEvent down;
    down.type = brindle::InputEvent::Type::PointerDown;
    down.position = brindle::testing::OnScreen(piece->node());
    input->Push(down);
    Frame();
    ASSERT_TRUE(piece->isDragged);
    // The window loses the pointer: no release ever comes.
    brindle::Input::system()->enabled = false;
    // A single frame with input disabled has to be enough for the piece to notice the loss. Input
    // is then restored, so the flight home runs under normal conditions.
    Frame();
    brindle::Input::system()->enabled = true;
    EXPECT_FALSE(piece->isDragged);
    Wait(0.8f);
    EXPECT_LT(Vec3::Distance(piece->transform().position(), piece->startPos), 1e-4f) << "back on the tray";
}

TEST_F(PuzzleRulesTest, ALandmarkReportsItsSkipAndItsCompletionWithItsIndexAHouseNeither) {
    struct Case {
        int32_t style;
        // Exact lists, in order. An empty completion list means that finishing a house must report
        // nothing at all.
        std::vector<std::string> onSkip, onCompletion;
    };
    const Case cases[] = {
        {1, {"LogSkipBuildMinigame", "LogRewardedAdEvent SKipBuild"}, {}},
        {7,
         {"LogSpecialHouseSkipped 7", "LogSkipBuildMinigame", "LogRewardedAdEvent SKipBuild"},
         {"LogSpecialHouseCompleted 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        if (gc) Restart();
        heard.clear();
        // With no advert to show, the skip pays nothing and the puzzle stays open for the
        // completion half of the case. It also shows that the reports come from the press, not
        // from a watched advert.
        sdk->SetAdAvailability(brindle::AdAvailability::Unavailable);
        PuzzleControler* p = Start(c.style);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(panel_kit::LabelOf(brindle::Button::FindById("puzzle.skip"))->text, "SKIP");
        ASSERT_TRUE(Press("puzzle.skip"));
        EXPECT_EQ(heard, c.onSkip);
        heard.clear();
        for (auto& piece : p->pieces) Fit(p, piece->Index);
        Wait(kTimeline + 0.1f);
        EXPECT_EQ(heard, c.onCompletion);
        EXPECT_EQ(handedBack, 1);
        handedBack = 0;
    }
}

TEST_F(PuzzleRulesTest, TheSkipPaysOnlyWhenTheAdvertIsWatchedToTheEnd) {
    struct Case {
        const char* what;
        brindle::AdAvailability ads;
        bool shows, watched;
        int handedBack;
    };
    const Case cases[] = {
        {"watched", brindle::AdAvailability::Available, true, true, 1},
        {"closed early", brindle::AdAvailability::Available, true, false, 0},
        {"no advert to show", brindle::AdAvailability::Unavailable, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (gc) Restart();
        handedBack = 0;
        sdk->SetAdAvailability(c.ads);
        PuzzleControler* p = Start(2);
        ASSERT_NE(p, nullptr);
        // An available advert still needs its simulated loading time. Pressing earlier would test
        // the case with no advert instead.
        Wait(sdk->adSimulation().loadSeconds + 0.2f);
        ASSERT_TRUE(Press("puzzle.skip"));
        EXPECT_EQ(AnyAdShowing(), c.shows);
        if (c.shows) EndAd(c.watched);
        Wait(0.2f);
        EXPECT_EQ(handedBack, c.handedBack);
        if (c.handedBack) {
            EXPECT_TRUE(WaitUntil([&] { return !gc->minigameRunning(); }, 3))
                << "the town takes the building";
            EXPECT_TRUE(Plot(0)->duringWork);
        } else {
            EXPECT_TRUE(gc->minigameRunning()) << "the puzzle goes on";
            // Fitting a piece proves that the puzzle still accepts play after an unpaid skip,
            // beyond merely still being open.
            Fit(p, 0);
            EXPECT_TRUE(Piece(p, 0)->isPlacedCorrectly);
        }
    }
}

TEST_F(PuzzleRulesTest, TheCelebrationRunsItsStepsInOrderThenHandsBack) {
    PuzzleControler* p = Start(1);
    ASSERT_NE(p, nullptr);
    // Leaves out `pieces[0]`, so that its fit alone, made after the sounds are stopped, starts the
    // celebration at a known moment.
    for (size_t i = 1; i < p->pieces.size(); ++i) Fit(p, p->pieces[i]->Index);
    Wait(0.3f);
    StopSounds();
    Fit(p, p->pieces[0]->Index);
    ASSERT_TRUE(p->completing());
    EXPECT_FALSE(p->skipBtn->interactable) << "nothing is left to skip";
    Frame();
    EXPECT_FLOAT_EQ(panel_kit::LabelOf(p->skipBtn.get())->color.a, ButtonGrayer::kDisabledAlpha)
        << "and the skip looks it";
    auto* anim = p->completeAnimator.get();
    // The frame run above has already used 1/60 second, so it is subtracted. This check falls 0.05
    // seconds before the animation step and the next one 0.05 after it. The full-length waits that
    // follow keep that margin after each later step.
    Wait(PuzzleControler::kBeforeAnimation - 0.05f - 1.0f / 60.0f);
    EXPECT_FALSE(anim->completed());
    Wait(0.1f);
    EXPECT_TRUE(anim->completed()) << "the finished building's Completed";
    EXPECT_FALSE(Playing(&AudioManager::tangramSuccesAudioSource));
    EXPECT_FALSE(p->dudes[0]->jumping());
    Wait(PuzzleControler::kBeforeJump);
    EXPECT_TRUE(Playing(&AudioManager::tangramSuccesAudioSource));
    EXPECT_TRUE(Playing(&AudioManager::tangramSucces2AudioSource));
    for (auto& d : p->dudes) EXPECT_TRUE(d->jumping());
    EXPECT_FALSE(p->completeParticles->IsAlive());
    Wait(PuzzleControler::kBeforeParticles);
    EXPECT_TRUE(p->completeParticles->IsAlive());
    // Starting 0.05 seconds past the particles step, this stops 0.15 seconds short of the
    // hand-back. The 0.3 second wait below then ends 0.15 seconds past it.
    Wait(PuzzleControler::kBeforeHandBack - 0.2f);
    EXPECT_EQ(handedBack, 0);
    Wait(0.3f);
    EXPECT_EQ(handedBack, 1);
    EXPECT_TRUE(WaitUntil([&] { return !gc->minigameRunning(); }, 3));
    EXPECT_TRUE(Plot(0)->duringWork);
}

TEST_F(PuzzleRulesTest, TheCelebrationAsksForTheAfterGameInterstitialBeforeHandingBack) {
    // Past four minigames, and past the first minute in which no interstitial may show.
    PuzzleControler* p = Start(1, true, [](GameData& d) { d.miniGamesPlayed = 5; });
    ASSERT_NE(p, nullptr);
    // The condition is never true, so this simply lets 61 seconds pass, using longer frames to get
    // there in fewer steps.
    WaitUntil([] { return false; }, 61, kLongFrame);
    for (auto& piece : p->pieces) Fit(p, piece->Index);
    Wait(kTimeline - 0.1f);
    EXPECT_FALSE(AnyAdShowing());
    Wait(0.2f);
    EXPECT_TRUE(AnyAdShowing()) << "the interstitial shows as the puzzle hands back";
    // Counted while the advert is still open, so the hand-back does not wait for the player to
    // close it.
    EXPECT_EQ(handedBack, 1);
}

TEST_F(PuzzleRulesTest, TwoPaidSkipsFinishTheBuildingOnce) {
    PuzzleControler* p = Start(1);
    ASSERT_NE(p, nullptr);
    gc->SetDebugAdsOff(true);  // adverts switched off: every skip pays at once
    ASSERT_TRUE(Press("puzzle.skip"));
    ASSERT_TRUE(Press("puzzle.skip")) << "the button is still there while the fade begins";
    EXPECT_EQ(handedBack, 1);
    EXPECT_TRUE(WaitUntil([&] { return !gc->minigameRunning(); }, 3));
    // Checked again once the town has left the minigame, to catch a second hand-back arriving late
    // from the second paid skip.
    EXPECT_EQ(handedBack, 1);
    EXPECT_EQ(gc->gameData.miniGamesPlayed, 1) << "one finished minigame";
}

TEST_F(PuzzleRulesTest, ASpecialBuildingShrinksItsFiguresAndTheirThingsAndEachBiomeShowsItsScenery) {
    struct Case {
        int32_t style;
        float dudeScale;
        bool thingsMoved;
    };
    // Filled by the house case and read by the landmark case as the baseline for the raised
    // height, so the house has to come first.
    std::vector<float> houseThingY;
    for (const Case& c : {Case{2, 0.45f, false}, Case{6, PuzzleControler::kSpecialDudeScale, true}}) {
        SCOPED_TRACE(c.style);
        if (gc) Restart();
        PuzzleControler* p = Start(c.style);
        ASSERT_NE(p, nullptr);
        for (auto& d : p->dudes) EXPECT_FLOAT_EQ(d->transform().localScale().x, c.dudeScale);
        for (size_t i = 0; i < p->dudesThings.size(); ++i) {
            brindle::Transform& t = p->dudesThings[i]->transform();
            EXPECT_FLOAT_EQ(t.localScale().x, c.thingsMoved ? 0.8f : 1.6f) << "half its size";
            if (!c.thingsMoved)
                houseThingY.push_back(t.localPosition().y);
            else
                EXPECT_FLOAT_EQ(t.localPosition().y, houseThingY[i] + PuzzleControler::kSpecialThingRaise)
                    << "a step back";
        }
        const BiomeType* biome = c.style > 3 ? Special(1)->biome : Plot(0)->biome;
        // Counting the active sceneries also catches a biome that has none, which the comparison
        // inside the loop would let through.
        int shown = 0;
        for (const BiomeEnvironment& e : p->environments) {
            EXPECT_EQ(e.environment->activeSelf(), e.biomeType == biome) << e.biomeType->name();
            shown += e.environment->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(PuzzleRulesTest, OnceTheSceneGoesTheDropsNoLongerReachTheController) {
    PuzzleControler* p = Start(1);
    ASSERT_NE(p, nullptr);
    // Disabling the controller stands in for the scene going away. The piece lands exactly on its
    // own slot, so it can stay unplaced only because the controller no longer hears the drop.
    p->SetEnabled(false);
    Fit(p, 0);
    EXPECT_FALSE(Piece(p, 0)->isPlacedCorrectly);
    EXPECT_EQ(p->placedPieces, 0);
}

TEST_F(PuzzleRulesTest, WithoutALayoutForTheBuildingTheBuildingIsHandedBackAtOnce) {
    engine->scenes().LoadScene(2);
    Frame();
    auto* p = brindle::FindObjectOfType<PuzzleControler>();
    ASSERT_NE(p, nullptr);
    p->lvlTemplates.clear();
    int calls = 0;
    // No layouts are left, so `Setup` cannot build a puzzle. The callback must still come exactly
    // once, but on a later frame, so the caller is never re-entered while it is setting up.
    p->Setup([&] { ++calls; }, &BiomeType::Desert(), 3);
    EXPECT_EQ(calls, 0) << "not from inside the town's own set-up call";
    Frame();
    Frame();
    EXPECT_EQ(calls, 1);
    bool logged = false;
    for (const auto& e : brindle::Log::Captured())
        logged |= e.text.find("no layout for style 3 in biome Desert") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
