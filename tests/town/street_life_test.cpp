/*
 * Plays whole towns frame by frame and checks what moves in them: the camera under the finger,
 * walkers, pulsing badges, plot timers, a jumping figure and the truck. A test starts a town
 * through the build cycle fixture, pushes input or calls a component, lets time pass with Frame,
 * Wait or WaitUntil, and reads positions and flags back. Sections of the town far from the camera
 * sleep, and several tests compare something that slept with a counterpart that stayed awake,
 * since after waking the two must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "build_cycle_fixture.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"
#include "town/biome.h"
#include "town/camera_mover.h"
#include "town/dude.h"
#include "town/human.h"
#include "town/input_manager.h"
#include "town/panels/town_panel.h"
#include "town/truck.h"

using namespace town_test;
using brindle::DateTime;
using brindle::InputEvent;
using brindle::Vec2;

namespace {

// Adds pointer gestures and camera readings to the build cycle fixture.
class StreetLifeTest : public BuildCycleTest {
protected:
    // A town with two open biomes, so the camera has room to scroll.
    void StartScrollableTown() {
        GameData d = Finished(DateTime::Now());
        d.biomesUnlocked = 2;
        StartTown(d);
        // A glide lasts two seconds, and the extra tenth makes sure it has ended. While it ran,
        // the camera would move by itself and spoil the positions that tests record next.
        Wait(2.1f);  // the start-up glide is over
    }
    float CameraY() { return gc->cameraMover->transform().position().y; }
    float PixelsPerUnit() { return brindle::Camera::main()->pixelsPerUnit(); }
    Vec2 ScreenOf(brindle::Vec3 world) { return brindle::Camera::main()->WorldToScreenPoint(world).xy(); }

    // Gives each event a frame of its own, so a press, a move and a release are never handled
    // together in one frame.
    void Pointer(InputEvent::Type type, Vec2 p) {
        InputEvent e;
        e.type = type;
        e.position = p;
        input->Push(e);
        Frame();
    }
    void Down(Vec2 p) { Pointer(InputEvent::Type::PointerDown, p); }
    void MoveTo(Vec2 p) { Pointer(InputEvent::Type::PointerMove, p); }
    // Runs a second frame after the release, so a test reads the town after a frame in which no
    // pointer event came.
    void Up(Vec2 p) {
        Pointer(InputEvent::Type::PointerUp, p);
        Frame();
    }
    InputManager* in() { return gc->inputMgr.get(); }
};

TEST_F(StreetLifeTest, ATapOnAPlotRaisesItsClickAndNeverScrolls) {
    StartScrollableTown();
    std::vector<int> clicked;
    int empty = 0;
    // Declared after the locals its handler captures by reference, so it is destroyed before them.
    brindle::ScopedConnection a =
        in()->OnHouseClicked.Connect([&](HouseSlot& h) { clicked.push_back(h.generalIndex); });
    brindle::ScopedConnection b = in()->Click.Connect([&] { ++empty; });
    HouseSlot* h = Plot(3);
    Vec2 at = ScreenOf(h->transform().position() + brindle::Vec3{0, 0.3f, 0});
    const float before = CameraY();
    Down(at);
    // What lies under the finger at the press settles the whole gesture. Over a plot shouldDrag is
    // false, so the 600 pixels of movement that follow are ignored and the tap still counts.
    EXPECT_FALSE(in()->shouldDrag);
    MoveTo(at - Vec2{0, 300});
    MoveTo(at - Vec2{0, 600});
    Up(at - Vec2{0, 600});
    EXPECT_EQ(clicked, std::vector<int>{3});
    EXPECT_EQ(empty, 0);
    EXPECT_FLOAT_EQ(CameraY(), before) << "the finger moved, the town did not";
}

TEST_F(StreetLifeTest, ADragOnOpenGroundScrollsTheCameraWithTheFingerWithinItsLimits) {
    StartScrollableTown();
    int empty = 0;
    brindle::ScopedConnection b = in()->Click.Connect([&] { ++empty; });
    // The road between the plots has nothing to tap.
    Vec2 start{540, 960};
    const float before = CameraY();
    const float ppu = PixelsPerUnit();
    Down(start);
    // The click on open ground is raised at the press, before it is known whether a drag will
    // follow.
    EXPECT_EQ(empty, 1);
    EXPECT_TRUE(in()->shouldDrag);
    // Screen y grows upwards, so subtracting 240 moves the finger down. The camera then rises by
    // 240 divided by the pixels per unit.
    MoveTo(start - Vec2{0, 240});
    EXPECT_NEAR(CameraY(), before + 240 / ppu, 1e-3f) << "dragging the finger down moves the camera up";
    MoveTo(start - Vec2{0, 480});
    EXPECT_NEAR(CameraY(), before + 480 / ppu, 1e-3f) << "each step measures from where the last one left";
    MoveTo(start - Vec2{0, 240});
    EXPECT_NEAR(CameraY(), before + 240 / ppu, 1e-3f);
    Up(start - Vec2{0, 240});
    // Far past the top: the camera stops at its limit.
    Down(start);
    // Forty moves of 100 pixels ask for 4000 pixels of travel, far more than the limit allows.
    for (int i = 1; i <= 40; ++i) MoveTo(start - Vec2{0, 100.0f * i});
    Up(start - Vec2{0, 4000});
    EXPECT_FLOAT_EQ(CameraY(), gc->cameraMover->maxY);
    EXPECT_FLOAT_EQ(gc->cameraMover->maxY, assets->visual.GetMaxCameraPos(2));
    // No scrolling while the town's input is off (a panel is open).
    gc->processInput = false;
    Down(start);
    // Moves the finger up on purpose. That would lower the camera, which is the one direction a
    // camera resting at its top limit could still show.
    MoveTo(start + Vec2{0, 400});
    Up(start + Vec2{0, 400});
    EXPECT_FLOAT_EQ(CameraY(), gc->cameraMover->maxY);
}

TEST_F(StreetLifeTest, ADragThatStartsOverAButtonDoesNotScroll) {
    StartScrollableTown();
    brindle::Canvas* canvas = brindle::UiFactory::CreateCanvas("TestOverlay", 90);
    brindle::UiFactory::CreateButton("test.button", &canvas->node(),
                                     brindle::UiPlace::Centered({0, 0}, {400, 400}), nullptr);
    Frame();
    int empty = 0;
    brindle::ScopedConnection b = in()->Click.Connect([&] { ++empty; });
    const float before = CameraY();
    Vec2 start{540, 960};
    Down(start);
    // The finger travels 500 pixels with the button pressed; the camera must stay still because of
    // where the gesture began.
    for (int i = 1; i <= 5; ++i) MoveTo(start - Vec2{0, 100.0f * i});
    Up(start - Vec2{0, 500});
    EXPECT_FLOAT_EQ(CameraY(), before);
    EXPECT_EQ(empty, 0) << "the press belongs to the button, not to the town";
}

TEST_F(StreetLifeTest, TheCameraMoveIsClampedToItsLimits) {
    StartFinishedTown();
    CameraMover* cam = gc->cameraMover.get();
    struct Case {
        float from, maxY, delta, to;
    };
    // Traced: 7.5 + 2 = 9.5 is cut to 8; 3.6 - 1 = 2.6 is raised to the lower limit 3.5; 5 + 1 = 6
    // passes. In the last case maxY is 3, below the lower limit, and the camera stays at 3.5, so
    // the lower limit wins.
    for (Case c :
         {Case{7.5f, 8, 2, 8}, Case{3.6f, 8, -1, 3.5f}, Case{5, 8, 1, 6}, Case{3.5f, 3.0f, 1, 3.5f}}) {
        cam->maxY = c.maxY;
        cam->transform().SetLocalPosition({0.25f, c.from, -10});
        cam->Move(c.delta);
        EXPECT_FLOAT_EQ(cam->transform().localPosition().y, c.to) << c.from << " + " << c.delta;
        EXPECT_FLOAT_EQ(cam->transform().localPosition().x, 0.25f);
        EXPECT_FLOAT_EQ(cam->transform().localPosition().z, -10);
    }
    cam->maxY = 14;
    // Starts from 3.5, where the last case left the camera, and takes an absolute height, unlike
    // Move, which takes a distance.
    cam->MoveSmooth(10);
    Wait(1.0f);
    EXPECT_GT(cam->transform().localPosition().y, 3.5f);
    EXPECT_LT(cam->transform().localPosition().y, 10);
    Wait(1.05f);
    EXPECT_FLOAT_EQ(cam->transform().localPosition().y, 10) << "a glide takes two seconds";
}

TEST_F(StreetLifeTest, EscapeQuits) {
    StartFinishedTown();
    EXPECT_FALSE(engine->quitRequested());
    InputEvent key;
    key.type = InputEvent::Type::KeyDown;
    key.key = "escape";
    input->Push(key);
    Frame();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(StreetLifeTest, ThePlotsSpeedUpBadgeTapsThePlot) {
    StartFinishedTown();
    HouseSlot* h = Plot(0);
    gc->CompleteHouseBuild(*h, 0);
    Frame();
    ASSERT_FALSE(tutorial()->clicked);
    brindle::Button* badge = brindle::Button::FindById("plot.speedup.0");
    ASSERT_NE(badge, nullptr);
    // Presses the button directly, so the test does not depend on where the badge is drawn.
    ASSERT_TRUE(badge->Press());
    Frame();
    EXPECT_TRUE(tutorial()->clicked) << "a tap on the plot in free play";
    Wait(0.4f);
    auto shown = TownPanel::VisiblePanels();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "SpeedUpPanel"), shown.end());
    EXPECT_FALSE(h->speedUpAlertCanvas->activeSelf()) << "the badge hides while its offer is open";
}

TEST_F(StreetLifeTest, WalkersAreTrimmedToTheirPlotsLevel) {
    StartFinishedTown();
    HouseSlot* h = Plot(6);
    struct Case {
        int32_t level, spawn;
        int expected;
    };
    // The level limits the walkers: 3 asked at level 1 leave 1, 5 at level 2 leave 3, and 10 at
    // level 3 leave 6. Level 0 has no trimming, so all 8 stay, and the steps after the loop start
    // from those 8.
    for (Case c : {Case{1, 3, 1}, Case{2, 5, 3}, Case{3, 10, 6}, Case{0, 8, 8}}) {
        // Clears the walkers of the case before, so the count shows this call of SpawnHumans
        // alone.
        h->AfterDestroy();
        h->level = c.level;
        h->SpawnHumans(c.spawn);
        EXPECT_EQ(WalkersOf(h), c.expected) << "level " << c.level;
    }
    // More than six walkers: no more are made.
    h->SpawnHumans(2);
    EXPECT_EQ(WalkersOf(h), 8);
    h->level = 2;
    // Trimming also works on walkers already there: once the level is 2 again, 8 become 3.
    h->CheckHumans();
    EXPECT_EQ(WalkersOf(h), 3);
}

TEST_F(StreetLifeTest, AWalkerStrollsToSpotsWithinItsAreaAndRests) {
    StartFinishedTown();
    HouseSlot* h = Plot(6);
    h->level = 3;
    h->SpawnHumans(1);
    ASSERT_EQ(WalkersOf(h), 1);
    Human* w = h->humans[0]->GetComponent<Human>();
    ASSERT_NE(w, nullptr);
    EXPECT_GE(w->scale, 0.2f);
    EXPECT_LE(w->scale, 0.25f);
    EXPECT_NE(w->bodyRenderer->sprite, nullptr);
    EXPECT_NE(w->headRenderer->sprite, nullptr);
    for (int trip = 0; trip < 3; ++trip) {
        // Allows 3.5 seconds for a rest and, below, 20 seconds for a walk. These are upper limits
        // that stop a stuck walker from hanging the test.
        ASSERT_TRUE(WaitUntil([&] { return w->walking(); }, 3.5f)) << trip;
        // The target is in the walker's local space: x lies within xBound on either side, while y
        // runs from -yBound up to 0 and never above it.
        const brindle::Vec3 target = w->target();
        EXPECT_LE(std::abs(target.x), w->xBound);
        EXPECT_LE(target.y, 0.0f);
        EXPECT_GE(target.y, -w->yBound);
        ASSERT_TRUE(WaitUntil([&] { return !w->walking(); }, 20.0f)) << trip;
        EXPECT_EQ(w->transform().localPosition(), target) << "it stops exactly on its spot";
        Frame();
        EXPECT_FALSE(w->walking()) << "and rests a moment";
    }
}

// A walker that slept is put where its walk would have brought it: where a twin of it (same
// dice, same start) that walked on every frame stands.
TEST_F(StreetLifeTest, AWokenWalkerStandsWhereItsWalkWouldHaveBroughtIt) {
    StartFinishedTown();
    HouseSlot* h = Plot(6);
    h->level = 3;
    // From a fraction of a second up to a minute and a half, so waking has to work out part of one
    // step as well as many walks and rests.
    for (float slept : {0.4f, 7.0f, 95.0f}) {
        SCOPED_TRACE(slept);
        h->AfterDestroy();
        Frame();
        brindle::Random::Seed(42);
        h->SpawnHumans(1);
        // Seeding again with the same number gives the second walker the dice of the first. They
        // must also stay equal after one has slept, so a walker's later choices may not depend on
        // how often others drew in the meantime.
        brindle::Random::Seed(42);
        h->SpawnHumans(1);
        ASSERT_EQ(WalkersOf(h), 2);
        Human* awake = h->humans[0]->GetComponent<Human>();
        Human* sleeper = h->humans[1]->GetComponent<Human>();
        ASSERT_EQ(awake->transform().localPosition(), sleeper->transform().localPosition());
        Frame();
        sleeper->Sleep();
        const brindle::Vec3 at = sleeper->transform().localPosition();
        Wait(slept);
        EXPECT_TRUE(sleeper->asleep());
        EXPECT_EQ(sleeper->transform().localPosition(), at) << "a sleeping walker stays put";
        sleeper->Wake();
        const brindle::Vec3 a = awake->transform().localPosition(), b = sleeper->transform().localPosition();
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_EQ(awake->walking(), sleeper->walking());
        Frame();
        EXPECT_NEAR(awake->transform().localPosition().x, sleeper->transform().localPosition().x, 1e-3f)
            << "and walks on as its twin does";
    }
}

// Only the sections within one section of the view keep their walkers awake; a walker made in
// a sleeping section sleeps from the start, and scrolling wakes the sections it brings near.
TEST_F(StreetLifeTest, WalkersSleepInSectionsFarFromTheCamera) {
    GameData d = Finished(DateTime::Now());
    d.biomesUnlocked = 6;
    StartTown(d);
    Wait(2.1f);
    // Sections count from 1 and have eight plots each, so section 5 covers plots 32 to 39. The
    // biomes list counts from 0, hence the s - 1 below.
    auto walkersOfSection = [&](int section) {
        std::vector<Human*> out;
        for (int i = 0; i < 8; ++i)
            for (auto& n : Plot((section - 1) * 8 + i)->humans)
                if (n.get()) out.push_back(n->GetComponent<Human>());
        return out;
    };
    for (int section : {1, 5}) {
        HouseSlot* h = Plot((section - 1) * 8 + 2);
        h->level = 3;
        h->SpawnHumans(3);
    }
    Frame();
    struct Case {
        float cameraY;
        std::vector<int> awake, asleep;
    };
    const float top = gc->cameraMover->maxY;
    ASSERT_GT(top, 40.0f);
    // Both heights are read before the loop begins, so the first case is the camera's starting
    // position even though the second moves it. Section 4 is not checked at the top.
    for (const Case& c : {Case{CameraY(), {1, 2}, {3, 4, 5, 6}}, Case{top, {5, 6}, {1, 2, 3}}}) {
        SCOPED_TRACE(c.cameraY);
        gc->cameraMover->MoveSmooth(c.cameraY);
        // Three seconds cover the two-second glide and leave time for the sections to settle.
        Wait(3.0f);
        ASSERT_NEAR(CameraY(), c.cameraY, 0.01f);
        for (int s : c.awake) EXPECT_TRUE(gc->biomes[static_cast<size_t>(s - 1)]->awake()) << s;
        for (int s : c.asleep) EXPECT_FALSE(gc->biomes[static_cast<size_t>(s - 1)]->awake()) << s;
        for (int s : {1, 5}) {
            const bool awake = gc->biomes[static_cast<size_t>(s - 1)]->awake();
            ASSERT_FALSE(walkersOfSection(s).empty()) << s;
            for (Human* w : walkersOfSection(s)) {
                EXPECT_EQ(w->asleep(), !awake) << s;
                EXPECT_EQ(w->enabled(), awake) << s;
            }
        }
        // Made now in a sleeping section: asleep at once.
        const int sleeping = c.asleep.back();
        HouseSlot* h = Plot((sleeping - 1) * 8 + 5);
        h->level = 3;
        h->SpawnHumans(1);
        ASSERT_FALSE(h->humans.empty());
        EXPECT_TRUE(h->humans.back()->GetComponent<Human>()->asleep()) << sleeping;
    }
}

// Every badge pulse starts in the same frame at start-up; those of sections far from the camera
// pause, and a section that wakes as the camera glides over the town shows its pulses exactly in
// step with those that never slept, so nothing pops as it scrolls into view.
TEST_F(StreetLifeTest, BadgePulsesOfWokenSectionsStandWhereTheyWouldHaveStoodAllAlong) {
    GameData d = Finished(DateTime::Now());
    d.biomesUnlocked = 6;
    d.houseLevels.resize(std::max<size_t>(d.houseLevels.size(), 6 * 8), 0);
    d.houseImgIndexes.resize(std::max(d.houseImgIndexes.size(), d.houseLevels.size()), 0);
    // Levels alternate between 1 and 2, so all 48 plots are built and the count of badges below
    // can be exact.
    for (size_t g = 0; g < 6 * 8; ++g) d.houseLevels[g] = 1 + static_cast<int32_t>(g % 2);
    StartTown(d);
    Wait(2.1f);
    std::vector<HouseSlot*> badged;
    for (int g = 0; g < 6 * 8; ++g)
        if (brindle::Node* badge = Plot(g)->alertCanvas.get(); badge && badge->activeSelf())
            badged.push_back(Plot(g));
    ASSERT_EQ(badged.size(), 48u);
    ASSERT_FALSE(gc->biomes[4]->awake());
    auto scale = [](HouseSlot* h) { return h->alertCanvas->transform().localScale().x; };

    std::vector<int> wokenFramesSeen(6, 0);
    std::vector<bool> wasAsleep(6, false);
    // Compares each badge of an awake section with the first such badge in plot order and skips
    // sleeping sections, noting that they slept.
    auto check = [&] {
        const HouseSlot* reference = nullptr;
        for (HouseSlot* h : badged) {
            const size_t section = static_cast<size_t>(h->generalIndex / 8);
            if (!gc->biomes[section]->awake()) {
                wasAsleep[section] = true;
                continue;
            }
            // Adds one per badge and not per frame: a section with eight badges adds 8 at each
            // check, so it passes 30 at the fourth.
            if (wasAsleep[section]) ++wokenFramesSeen[section];
            if (!reference) reference = h;
            ASSERT_NEAR(scale(h), scale(const_cast<HouseSlot*>(reference)), 1e-4f)
                << "plot " << h->generalIndex << " against plot " << reference->generalIndex;
        }
    };
    const float bottom = CameraY(), top = gc->cameraMover->maxY;
    for (float target : {top, bottom}) {
        gc->cameraMover->MoveSmooth(target);
        // Stops after 300 frames if the glide never gets there, so a stuck camera cannot hang the
        // test.
        for (int i = 0; i < 5 * 60 && std::fabs(CameraY() - target) > 0.01f; ++i) {
            Frame();
            check();
            // A failed ASSERT inside the lambda leaves only the lambda, so the test has to stop
            // itself here.
            if (HasFatalFailure()) return;
        }
        Wait(1.3f);  // a while at rest too: pulses go on at either end
        check();
    }
    // Sections 4 to 6 sleep at the start and wake on the way up; sections 1 and 2 fall asleep at
    // the top and wake on the way down. Without these counts the comparison could pass with no
    // section ever waking.
    for (size_t s : {3u, 4u, 5u})
        EXPECT_GT(wokenFramesSeen[s], 30) << "section " << s + 1 << " slept, then woke";
    for (size_t s : {0u, 1u}) EXPECT_GT(wokenFramesSeen[s], 0) << "section " << s + 1 << " slept at the top";
}

// A plot of a sleeping section stops its per-frame update while idle, but a timer that runs
// there counts on and ends in the same frame as the same timer in a section on screen; waking
// hands the plot the time it slept, as its twin on screen counted it.
TEST_F(StreetLifeTest, IdlePlotsSleepInFarSectionsAndTheirTimersKeepTheClock) {
    GameData d = Finished(DateTime::Now());
    d.biomesUnlocked = 6;
    StartTown(d);
    Wait(2.1f);
    ASSERT_TRUE(gc->biomes[0]->awake());
    ASSERT_FALSE(gc->biomes[4]->awake());
    HouseSlot* near = Plot(3);
    // Plot 35, at the same place in section 5 as plot 3 in section 1.
    HouseSlot* far = Plot(4 * 8 + 3);
    ASSERT_FALSE(near->duringWork);
    ASSERT_FALSE(far->duringWork);
    EXPECT_TRUE(near->enabled());
    EXPECT_FALSE(far->enabled()) << "an idle plot far away runs no update";
    EXPECT_TRUE(far->asleep());

    // Both idle since the town was made: waking hands the far one the seconds it slept.
    Wait(1.5f);
    // Wakes the section by hand while the camera stays away, to catch the moment of waking by
    // itself; the next frame decides by the camera again.
    gc->biomes[4]->SetAwake(true);
    EXPECT_TRUE(far->enabled());
    far->Update();  // its first update after the sleep, at the time of the last frame
    EXPECT_NEAR(far->timer, near->timer, 1e-3f);
    Frame();  // the camera has not moved: the section sleeps again
    EXPECT_FALSE(far->enabled());

    // The same three-second timer, started in one frame on both plots.
    int64_t nearEnd = -1, farEnd = -1;
    for (HouseSlot* h : {near, far}) {
        h->continueWorkAfterQuit = true;
        h->continueWorkTime = 3;
    }
    near->PlayBuildAnimation([&] { nearEnd = brindle::Time::frameCount(); });
    far->PlayBuildAnimation([&] { farEnd = brindle::Time::frameCount(); });
    EXPECT_TRUE(far->enabled()) << "a timer counts in a sleeping section";
    Wait(6.0f);
    // Both ends start at -1, so without this check two timers that never ended would pass as
    // equal.
    ASSERT_GT(nearEnd, 0);
    EXPECT_EQ(farEnd, nearEnd);
    EXPECT_FALSE(far->duringWork);
    EXPECT_FALSE(far->enabled()) << "its timer over, the far plot sleeps again";
    EXPECT_TRUE(near->enabled());
}

TEST_F(StreetLifeTest, AFigureJumpsTenTimesAndLandsWhereItStood) {
    StartFinishedTown();
    brindle::Node* n = brindle::Node::Create("Figure");
    n->transform().SetLocalPosition({1, 2, 0});
    auto* dude = n->AddComponent<Dude>();
    Frame();
    dude->Jump(0.1f);
    float top = 2;
    int landings = 0;
    bool up = false;
    for (int i = 0; i < 5 * 60; ++i) {
        Frame();
        const float y = n->transform().localPosition().y;
        top = std::max(top, y);
        if (y > 2.1f) up = true;
        // A landing counts once the figure has been above 2.1 and falls below 2.02. The gap
        // between the two heights keeps one jump from being counted twice near the ground.
        if (up && y < 2.02f) {
            ++landings;
            up = false;
        }
    }
    EXPECT_NEAR(top, 2.2f, 0.01f);
    EXPECT_EQ(landings, Dude::kJumps);
    EXPECT_FALSE(dude->jumping());
    // After ten jumps the figure must be back at its starting height, with no drift added up on
    // the way.
    EXPECT_FLOAT_EQ(n->transform().localPosition().y, 2.0f);
}

TEST_F(StreetLifeTest, TheTruckDrivesInDeliversHonksAndDrivesOff) {
    StartFinishedTown();
    Truck* truck = gc->truck.get();
    const brindle::Vec3 target{1.0f, 2.0f, 0};
    int arrived = 0;
    truck->Play(target, [&] { ++arrived; });
    EXPECT_FLOAT_EQ(truck->transform().position().x, truck->startingX);
    EXPECT_FLOAT_EQ(truck->transform().position().y, target.y);
    EXPECT_TRUE(truck->exhaustParticles->isPlaying());
    // The waits add up to a timeline: at 0.9 seconds the truck is still driving, at 1.1 it has
    // arrived, at 1.4 it is still standing there, and at 2.6 it has left on the side opposite to
    // where it came in.
    Wait(0.9f);
    EXPECT_EQ(arrived, 0);
    Wait(0.2f);
    EXPECT_EQ(arrived, 1);
    EXPECT_FLOAT_EQ(truck->transform().position().x, target.x);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(truck->transform().position().x, target.x) << "it waits half a second";
    Wait(1.2f);
    EXPECT_FLOAT_EQ(truck->transform().position().x, -truck->startingX);
    EXPECT_FALSE(truck->exhaustParticles->isPlaying());
    // The delivery callback must run once; driving off may not raise it again.
    EXPECT_EQ(arrived, 1);
}

}  // namespace
