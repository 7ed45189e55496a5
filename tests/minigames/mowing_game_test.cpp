// The mowing game as the town plays it: the offer with its five free games and the advert
// after them, the lawn in scene 4, the hint, the finish, the reward claimed or doubled, the
// diamond and the skip, each paying exactly once. The lawn here is a small one of seven tiles,
// mowed by three swipes: right, down, left.
#include <gtest/gtest.h>

#include "minigames/diamond.h"
#include "minigames/level.h"
#include "minigames/level_controler.h"
#include "minigames/mower.h"
#include "minigames/mowing_panel.h"
#include "minigames/mowing_reward_panel.h"
#include "minigames/mowing_scene.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/image.h"
#include "services/audio_manager.h"
#include "town/dynamic_filled_image.h"
#include "town/panels/panels_fixture.h"

using brindle::Vec3;

namespace {

const Vec3 kUp{0, 1, 0}, kDown{0, -1, 0}, kLeft{-1, 0, 0}, kRight{1, 0, 0};

// Six columns by four rows with a fence all round leaves 4 x 2 = 8 open cells, and the start cell
// holds no grass, so there are 7 tiles to mow. A drawing error is reported with EXPECT_TRUE
// because the ASSERT macros return without a value and so cannot stand in a function that returns
// a layout.
MowingLayout SmallLawn() {
    MowingLayout l;
    std::string error;
    EXPECT_TRUE(MowingLayouts::FromRows("small", {"######", "#M...#", "#....#", "######"}, l, error))
        << error;
    return l;
}

class MowingGameTest : public panels_test::PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        engine->EmplaceSystem<brindle::AudioSystem>();
        // Scene 4 must be registered before a test opens the game. The builder calls SmallLawn at
        // each load, so a second game in the same test starts on a freshly drawn lawn.
        engine->scenes().Register(4, "Mowing",
                                  [](brindle::Scene&) { minigames::BuildMowingScene({SmallLawn()}); });
    }
    // A town past its tutorial, with three biomes open so that its camera has room to move.
    void Start(bool hintSeen = true) {
        // The flag is captured by value, so the callback does not depend on when it is run during
        // this call.
        StartFreePlay(150, 10, [hintSeen](GameData& d) {
            d.mowingTutorialFinished = hintSeen;
            d.biomesUnlocked = 3;
        });
    }

    // Null while scene 4 is not loaded. The scene can be there before its level is, which is why
    // the tests wait for both Game() and level() before they use the controller.
    LevelControler* Game() {
        return engine->scenes().GetSceneByBuildIndex(4) ? brindle::FindObjectOfType<LevelControler>()
                                                        : nullptr;
    }
    // Polls once a frame, at sixty frames to the second, so 3 seconds means at most 180 frames.
    // The condition is checked before each frame and once more after the last, so one that already
    // holds costs no time.
    bool WaitUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Goes straight to the controller instead of through the town's button, then gives the panel
    // 0.4 seconds to open so that its buttons can be pressed.
    void OpenOffer() {
        gc->StartMowingGame();
        Wait(0.4f);
    }
    // The offer's play button, then the lawn once the fade has cleared.
    void Play() {
        OpenOffer();
        ASSERT_TRUE(Press("mowing.play"));
        ASSERT_TRUE(WaitUntil([this] { return Game() && Game()->level(); }, 3));
        Wait(1.0f);
    }
    // Swipes and runs frames until the mower has neither motion nor a pending direction, for at
    // most 600 frames. A refused swipe leaves both clear, so the loop ends at once. The last wait
    // lets the shake after a hit run out, so the next swipe starts from rest.
    void Steer(Vec3 dir) {
        Mower* m = Game()->mower.get();
        Game()->MoveMower(dir);
        for (int i = 0; i < 600 && (m->moving || m->moveDir != Vec3{}); ++i) Frame();
        Wait(Mower::kShakeTime + 0.05f);
    }
    // The order belongs to SmallLawn: from column 1, row 1, right mows 3 tiles, down mows 1 and
    // left mows 3, which makes the 7. A change to the drawing needs a new path here.
    void MowAll() {
        for (Vec3 d : {kRight, kDown, kLeft}) Steer(d);
    }
    // Waits up to 4 seconds for the running flag to fall, then looks for the scene just once: it
    // must already be unloaded when the town says the game is over.
    bool BackInTown() {
        return WaitUntil([this] { return !gc->minigameRunning(); }, 4) &&
               !engine->scenes().GetSceneByBuildIndex(4);
    }
    int Gold() const { return static_cast<int>(gc->CurrentGold()); }
    // Adds up the two calls through which an advert can be shown, so a test can count adverts
    // without knowing which route served them.
    int Adverts() const {
        return rec->calls->Count("mediation", "ShowRewardedAd") + rec->calls->Count("vendor_ads", "Show");
    }
    // Needed before an advert button is pressed again after an advert has been used up; the extra
    // 0.1 seconds carries the clock past the simulated loading time.
    void NextAdvertLoads() { Wait(sdk->adSimulation().loadSeconds + 0.1f); }

    // Stops the players in the audio table that exist, so that a later Playing() proves the sound
    // was started by the step just taken and not left over from an earlier one.
    void Quiet() {
        for (auto& [name, field] : AudioManager::PlayerTable())
            if (brindle::AudioPlayer* p = (AudioManager::Create()->*field).get()) p->Stop();
    }
    bool Playing(brindle::Ref<brindle::AudioPlayer> AudioManager::*field) {
        brindle::AudioPlayer* p = (AudioManager::Create()->*field).get();
        return p && p->isPlaying();
    }
    // A missing text reads as empty, so a comparison fails with a message instead of dereferencing
    // null.
    std::string TextOf(const brindle::Ref<brindle::Text>& t) { return t ? t->plainText() : ""; }
};

TEST_F(MowingGameTest, TheMowingButtonOpensTheOfferFirst) {
    Start();
    ASSERT_TRUE(Press("top.mowing"));
    Wait(0.4f);
    EXPECT_EQ(rec->analytics->eventNames().back(), "Click_mowing_the_grass");
    EXPECT_TRUE(Shows("MowingPanel")) << Panels();
    EXPECT_EQ(engine->scenes().GetSceneByBuildIndex(4), nullptr) << "no game before the player says so";
    // An open offer sets both flags: the panels are held and the town takes no input. During the
    // game itself only the input is held, as the next test checks.
    EXPECT_TRUE(gc->panelIsActive);
    EXPECT_FALSE(gc->processInput);
    EXPECT_TRUE(Usable("mowing.play"));
    EXPECT_EQ(ButtonOf("mowing.ad"), nullptr) << "the first five games are free";
    EXPECT_TRUE(Usable("mowing.exit"));

    ASSERT_TRUE(Press("mowing.exit"));
    Wait(0.4f);
    EXPECT_FALSE(Shows("MowingPanel"));
    EXPECT_FALSE(gc->panelIsActive);
    EXPECT_TRUE(gc->processInput);
    EXPECT_EQ(engine->scenes().GetSceneByBuildIndex(4), nullptr);
    EXPECT_EQ(gc->currentMowing, 1) << "closing the offer uses up no game";
}

// currentMowing starts at 1 and goes up when a game starts, not when it ends. After five games it
// stands at 6, and at that value the offer swaps its play button for the advert one.
TEST_F(MowingGameTest, FiveFreeGamesThenEachNeedsAWatchedAdvertWhichGivesFiveMore) {
    Start();
    for (int game = 1; game <= 5; ++game) {
        SCOPED_TRACE(game);
        OpenOffer();
        auto* panel = brindle::FindObjectOfType<MowingPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TextOf(panel->counterTxt), std::to_string(game) + "/5");
        EXPECT_FALSE(panel->adTxt->node().activeSelf());
        ASSERT_TRUE(Press("mowing.play"));
        EXPECT_FALSE(gc->processInput) << "the game holds the town's input from the press on";
        ASSERT_TRUE(WaitUntil([this] { return Game() && Game()->level(); }, 3));
        EXPECT_FALSE(gc->processInput);
        EXPECT_FALSE(gc->panelIsActive) << "the mowing game does not hold the panels";
        EXPECT_EQ(gc->currentMowing, game + 1);
        Wait(1.0f);
        // The skip is just the quickest way out of a game here. It uses up an advert, hence the
        // wait for the next one at the end of the loop.
        ASSERT_TRUE(Press("mowing.skip"));
        EndAd(true);
        ASSERT_TRUE(BackInTown());
        EXPECT_TRUE(gc->processInput);
        NextAdvertLoads();
    }

    // The sixth: only for an advert.
    OpenOffer();
    auto* panel = brindle::FindObjectOfType<MowingPanel>();
    EXPECT_EQ(ButtonOf("mowing.play"), nullptr);
    EXPECT_FALSE(panel->counterTxt->node().activeInHierarchy());
    EXPECT_TRUE(panel->adTxt->node().activeSelf());
    EXPECT_TRUE(Usable("mowing.ad"));
    // An advert closed early starts nothing and gives no free games back.
    ASSERT_TRUE(Press("mowing.ad"));
    EXPECT_TRUE(AnyAdShowing());
    EXPECT_FALSE(panel->isOpen()) << "the offer closes at the press";
    EndAd(false);
    Wait(1.0f);
    EXPECT_FALSE(Shows("MowingPanel"));
    EXPECT_EQ(engine->scenes().GetSceneByBuildIndex(4), nullptr);
    // Still 6, so the next offer asks for an advert again.
    EXPECT_EQ(gc->currentMowing, 6);
    EXPECT_TRUE(gc->processInput);
    NextAdvertLoads();

    OpenOffer();
    ASSERT_TRUE(Press("mowing.ad"));
    EndAd(true);
    ASSERT_TRUE(WaitUntil([this] { return Game() && Game()->level(); }, 3))
        << "a watched advert starts the game";
    // The count goes back to 1, not 2: the game paid for with the advert is not one of the five,
    // so the next offer reads 1/5.
    EXPECT_EQ(gc->currentMowing, 1);
    Wait(1.0f);
    ASSERT_TRUE(Press("mowing.skip"));
    NextAdvertLoads();
    EndAd(true);
    ASSERT_TRUE(BackInTown());
    NextAdvertLoads();

    OpenOffer();
    EXPECT_EQ(TextOf(brindle::FindObjectOfType<MowingPanel>()->counterTxt), "1/5");
    EXPECT_TRUE(Usable("mowing.play"));
}

TEST_F(MowingGameTest, MowingTheLastTileFinishesOnceAndTheClaimPaysAfterTheCelebration) {
    Start();
    Play();
    LevelControler* game = Game();
    EXPECT_EQ(game->goal, 7);
    EXPECT_TRUE(Usable("mowing.skip"));
    Steer(kRight);
    Steer(kDown);
    EXPECT_FALSE(game->finished);
    EXPECT_EQ(game->progress, 4);
    // Silenced before the last swipe, so the success sound heard below must come from finishing
    // the lawn.
    Quiet();
    Steer(kLeft);
    EXPECT_TRUE(game->finished);
    EXPECT_EQ(game->progress, 7);
    EXPECT_TRUE(Playing(&AudioManager::slidePuzzleSuccesAudioSource));
    EXPECT_EQ(ButtonOf("mowing.skip"), nullptr) << "no skip once the lawn is mowed";
    EXPECT_TRUE(Shows("MowingRewardPanel")) << Panels();
    EXPECT_TRUE(Usable("mowing.double"));
    EXPECT_EQ(ButtonOf("mowing.claim"), nullptr) << "the claim comes after two seconds";
    Wait(1.0f);
    EXPECT_FLOAT_EQ(game->progressBar->GetComponent<brindle::Image>()->fillAmount, 1.0f);

    // A finished lawn takes no new direction.
    game->MoveMower(kRight);
    EXPECT_EQ(game->mower->moveDir, Vec3{});

    // Together with the second above and the wait inside Steer, this passes the two seconds after
    // which the claim button appears.
    Wait(1.1f);
    ASSERT_TRUE(Usable("mowing.claim"));
    const int gold = Gold();
    Quiet();
    ASSERT_TRUE(Press("mowing.claim"));
    EXPECT_TRUE(Playing(&AudioManager::collectTaskAudioSource));
    // A second press, or the advert button while the panel shrinks, pays nothing more.
    Press("mowing.claim");
    const int adverts = Adverts();
    Press("mowing.double");
    EXPECT_EQ(Adverts(), adverts);
    // Brackets the payment: nothing has come after 1.8 seconds, and the 50 coins are there after
    // 2.1.
    Wait(1.8f);
    EXPECT_EQ(Gold(), gold) << "the coins come when the celebration is over";
    Wait(0.3f);
    EXPECT_EQ(Gold(), gold + 50);
    ASSERT_TRUE(BackInTown());
    // Another second in town would show a second payment that arrives late.
    Wait(1.0f);
    EXPECT_EQ(Gold(), gold + 50);
    EXPECT_FALSE(gc->panelIsActive);
    EXPECT_TRUE(gc->processInput);
    EXPECT_TRUE(gc->topPanel->node().activeSelf());
    EXPECT_TRUE(gc->cityObject->activeSelf());
}

TEST_F(MowingGameTest, AFingerStrokeOnTheLawnSteersTheMowerAndLeavesTheTownWhereItWas) {
    Start();
    const Vec3 town = gc->cameraObject->transform().position();
    Play();
    Mower* m = Game()->mower.get();
    const Vec3 start = m->transform().position();
    // On the meadow below the lawn (screen pixels from the bottom), mostly to the right and a
    // little down: a drag the town would take to move its camera.
    const brindle::Vec2 from{200, 550}, stroke{300, -200};
    input->Push({brindle::InputEvent::Type::PointerDown, from, {}, {}});
    Frame();
    for (int i = 1; i <= 6; ++i) {
        input->Push({brindle::InputEvent::Type::PointerMove, from + stroke * (i / 6.0f), {}, {}});
        Frame();
    }
    input->Push({brindle::InputEvent::Type::PointerUp, from + stroke, {}, {}});
    Frame();
    EXPECT_EQ(m->moveDir, kRight);
    Wait(1.0f);
    EXPECT_GT(m->transform().position().x, start.x);
    EXPECT_EQ(gc->cameraObject->transform().position(), town)
        << "the town's camera did not follow the stroke";
    ASSERT_TRUE(Press("mowing.skip"));
    EndAd(true);
    ASSERT_TRUE(BackInTown());
    EXPECT_EQ(gc->cameraObject->transform().position(), town);
}

TEST_F(MowingGameTest, TheDoubledRewardNeedsTheWholeAdvert) {
    Start();
    Play();
    MowAll();
    const int gold = Gold();
    ASSERT_TRUE(Press("mowing.double"));
    EndAd(false);
    Wait(0.5f);
    EXPECT_EQ(Gold(), gold);
    EXPECT_NE(Game(), nullptr) << "still on the lawn, the claim on offer";
    NextAdvertLoads();
    ASSERT_TRUE(Press("mowing.double"));
    EndAd(true);
    // Twice the claim's 50, and credited as the advert ends, without the claim's delay.
    EXPECT_EQ(Gold(), gold + 100);
    ASSERT_TRUE(BackInTown());
    // Longer than the claim takes to pay, so a claim started alongside the doubling would show up
    // in the gold.
    Wait(2.5f);
    EXPECT_EQ(Gold(), gold + 100) << "no claim is paid on top";
}

TEST_F(MowingGameTest, TheSkipPaysItsCoinsOnceAndOnlyForAWatchedAdvert) {
    Start();
    Play();
    const int gold = Gold();
    ASSERT_TRUE(Press("mowing.skip"));
    ASSERT_TRUE(AnyAdShowing());
    EXPECT_EQ(Gold(), gold) << "nothing at the press";
    // Whether these presses find a button does not matter; the advert count and the gold must stay
    // as they are.
    Press("mowing.skip");
    Press("mowing.skip");
    EXPECT_EQ(Adverts(), 1) << "pressing again while the advert plays starts no other";
    EXPECT_EQ(Gold(), gold);
    EndAd(false);
    Wait(0.5f);
    EXPECT_EQ(Gold(), gold) << "an advert closed early pays nothing";
    EXPECT_NE(Game(), nullptr);

    NextAdvertLoads();
    ASSERT_TRUE(Press("mowing.skip"));
    EndAd(true);
    EXPECT_EQ(Gold(), gold + 50);
    ASSERT_TRUE(BackInTown());
    EXPECT_EQ(Gold(), gold + 50);
}

TEST_F(MowingGameTest, ADiamondTurnsUpAtMostOnceAGame) {
    Start();
    // A fixed seed makes the draws repeatable, so the 300 below can be relied on to include a
    // diamond. It is set once, ahead of both games.
    brindle::Random::Seed(11);
    const int32_t diamonds = gc->CurrentDiamonds();
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        Play();
        LevelControler* c = Game();
        // With the real goal of 7, the seventh call to CollectGrass would finish the lawn and end
        // the draws.
        c->goal = 1000;  // a lawn far too big to finish: only the draws count here
        Quiet();
        for (int i = 0; i < 300; ++i) c->CollectGrass({0, 0, 0});
        EXPECT_EQ(c->diamondsCount, 1);
        // The balance carries over while the limit is per game: one more than at the start after
        // the first game, two more after the second.
        EXPECT_EQ(gc->CurrentDiamonds(), diamonds + game + 1) << "one diamond credited at once";
        EXPECT_TRUE(Playing(&AudioManager::diamondPickup));
        EXPECT_TRUE(c->diamond->node().activeSelf()) << "it pops up";
        Wait(1.1f);
        EXPECT_FALSE(c->diamond->node().activeSelf()) << "then flies off";
        ASSERT_TRUE(Press("mowing.skip"));
        EndAd(true);
        ASSERT_TRUE(BackInTown());
        NextAdvertLoads();
    }
}

TEST_F(MowingGameTest, TheHintMovesOnAtTheFirstHitAndEndsForGoodAtTheSecond) {
    Start(false);
    Play();
    LevelControler* game = Game();
    ASSERT_TRUE(game->tutorialPanel->activeSelf());
    EXPECT_TRUE(game->tutorialTxt1->node().activeSelf());
    EXPECT_EQ(TextOf(game->tutorialTxt1), "SWIPE TO STEER");
    EXPECT_FALSE(game->tutorialTxt2->node().activeSelf());
    // The mower runs until it meets the fence, so each swipe here ends in one hit: this is the
    // first, and the one down is the second.
    Steer(kRight);
    EXPECT_FALSE(game->tutorialTxt1->node().activeSelf());
    EXPECT_TRUE(game->tutorialTxt2->node().activeSelf());
    EXPECT_EQ(TextOf(game->tutorialTxt2), "MOW ALL THE GRASS TO FINISH");
    EXPECT_FALSE(gc->MowingTutorialFinished());
    Steer(kDown);
    EXPECT_FALSE(game->tutorialPanel->activeSelf());
    EXPECT_TRUE(gc->MowingTutorialFinished());
    EXPECT_TRUE(SavedRecord().mowingTutorialFinished) << "stored at once";
    Steer(kLeft);
    EXPECT_FALSE(game->tutorialPanel->activeSelf());

    // The third swipe finished the lawn, so the claim button is due after two seconds.
    Wait(2.1f);
    ASSERT_TRUE(Press("mowing.claim"));
    ASSERT_TRUE(BackInTown());
    Play();
    EXPECT_FALSE(Game()->tutorialPanel->activeSelf()) << "a player who has seen it is not shown it again";
}

}  // namespace
