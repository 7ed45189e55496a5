/*
 * Checks the life of a build timer: how long it runs, what it shows, how it resumes from a saved
 * record and how it ends by itself or for diamonds. The record keeps a start time and a running
 * mark per plot, and a restart works out the rest from those two. Reaching a level then touches
 * the plot, the record, the tasks and the encyclopedia, so tests compare the live plot with the
 * stored data. The last part watches the upgrade badges, which appear with a pass made once a
 * second but must go at once when a timer starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "build_cycle_fixture.h"
#include "platform/engine/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "town/biome_type.h"
#include "town/top_panel.h"
#include "town_features/vadezizuzu_row.h"

using namespace town_test;
using brindle::DateTime;
using State = Tutorial::TutorialState;

namespace {

class BuildTimerTest : public BuildCycleTest {
protected:
    const std::vector<int32_t>& houseTimes() const { return assets->tables.housesTimes; }
    const std::vector<int32_t>& areaTimes() const { return assets->tables.areaTimes; }
    int32_t Citizens(int lvl) const { return assets->economy.citizenAtHouseLvl[static_cast<size_t>(lvl)]; }

    // A record in which plot `g` has run a timer for `elapsed` seconds at its level and type.
    GameData Building(int g, bool house, int32_t type, int32_t level, double elapsed) {
        GameData d = Finished(DateTime::Now());
        // Lists are indexed by plot and need g + 1 entries. For plot 5 that makes six, of which
        // the first five are empty parcels.
        d.houseLevels.assign(static_cast<size_t>(g) + 1, 0);
        d.houseImgIndexes.assign(static_cast<size_t>(g) + 1, 0);
        d.houseLevels[static_cast<size_t>(g)] = level;
        d.houseImgIndexes[static_cast<size_t>(g)] = type;
        if (!house) d.areasGeneralIndexes = {g};
        // The start is stored as a moment, not as time left. A negative elapsed puts it in the
        // future, as if the clock had been set back since.
        d.buildingTimes[g] = DateTime::Now().AddSeconds(-elapsed);
        d.wasBuildingDuringBreak[g] = true;
        return d;
    }
};

TEST_F(BuildTimerTest, CountdownShowsEachSecondAndTheBuildCompletesOnTheTickAfterZero) {
    StartFinishedTown();
    HouseSlot* h = Plot(0);
    const int32_t seconds = houseTimes()[2];
    gc->CompleteHouseBuild(*h, 2);
    ASSERT_TRUE(h->duringWork);
    EXPECT_TRUE(StoredRunning(0)) << "a running timer is in the record";
    EXPECT_EQ(TimerText(h), HouseSlot::FormatTime(seconds));
    EXPECT_TRUE(h->speedUpCanvas->activeSelf());
    EXPECT_TRUE(h->speedUpAlertCanvas->activeSelf());
    EXPECT_TRUE(h->buildAnimation->activeSelf());
    EXPECT_EQ(h->cost, assets->tables.speedUpCosts[0]);

    std::vector<std::string> shown;
    // Holds the full duration before the first tick, so the loop records a text only when the
    // counter moves.
    int32_t lastCounter = h->counter;
    int64_t lastShownFrame = 0, completedFrame = 0;
    // Eight long frames make a second, so the limit is five seconds more than the countdown. A
    // timer that never ends fails the assertion below instead of hanging the test.
    for (int64_t f = 1; f < (seconds + 5) * 8 && h->duringWork; ++f) {
        Frame(kLongFrame);
        if (h->counter != lastCounter) {
            shown.push_back(TimerText(h));
            lastCounter = h->counter;
            lastShownFrame = f;
            // The counter is already one step ahead of the text. For 10 seconds the first tick
            // leaves counter 9, text 0:10 and fill 1 - 10/10 = 0; the last shown tick leaves
            // counter -1, text 0:00 and fill 1 - 0/10 = 1.
            EXPECT_NEAR(h->timerProgress->fillAmount, 1.0f - static_cast<float>(h->counter + 1) / h->time,
                        1e-5f);
        }
        if (!h->duringWork) completedFrame = f;
    }
    ASSERT_FALSE(h->duringWork);
    std::vector<std::string> expected;
    // Both ends are included, so a timer of 10 seconds has to show 11 texts.
    for (int32_t s = seconds; s >= 0; --s) expected.push_back(HouseSlot::FormatTime(s));
    EXPECT_EQ(shown, expected) << "every second from " << expected.front() << " down to 0:00";
    // The completing tick does not change the counter, so lastShownFrame still marks the frame in
    // which 0:00 appeared.
    EXPECT_EQ(completedFrame - lastShownFrame, 8) << "one tick (a second) after 0:00";

    EXPECT_EQ(h->level, 1);
    EXPECT_FALSE(h->speedUpCanvas->activeSelf());
    EXPECT_FALSE(h->speedUpAlertCanvas->activeSelf());
    // The animation object outlives the timer by a moment, so it is checked only after it had time
    // to shrink.
    Wait(0.4f);
    EXPECT_FALSE(h->buildAnimation->activeSelf()) << "the scaffolding shrinks away";
}

TEST_F(BuildTimerTest, DurationFollowsTheTypeTheLevelAndTheTutorialsFirstHouse) {
    struct Case {
        const char* what;
        bool house;
        int32_t type, level;
        State tutorial;
        int32_t expected;
    };
    StartFinishedTown();
    const auto& ht = houseTimes();
    const auto& at = areaTimes();
    // A new building takes the time of its type. An upgrade takes entry level + 1 plus level times
    // the type's own time: type 1 from level 2 gives ht[3] + 2 * ht[1]. Gardens follow the same
    // rule with their own table. The SelectHouse step replaces the result with a fixed time for
    // houses but leaves gardens alone.
    const Case cases[] = {
        {"new house", true, 1, 0, State::Done, ht[1]},
        {"house from level 1", true, 1, 1, State::Done, ht[2] + 1 * ht[1]},
        {"house from level 2", true, 1, 2, State::Done, ht[3] + 2 * ht[1]},
        {"type 2 from level 1", true, 2, 1, State::Done, ht[2] + 1 * ht[2]},
        {"new garden", false, 2, 0, State::Done, at[2]},
        {"garden from level 1", false, 0, 1, State::Done, at[2] + 1 * at[0]},
        {"garden from level 2", false, 0, 2, State::Done, at[3] + 2 * at[0]},
        {"the tutorial's house", true, 3, 0, State::SelectHouse, HouseSlot::kTutorialHouseSeconds},
        {"a garden during that step", false, 1, 0, State::SelectHouse, at[1]},
    };
    HouseSlot* h = Plot(3);
    for (const Case& c : cases) {
        // Must come before the duration is asked for, because the tutorial state decides whether
        // the fixed time applies.
        tutorial()->tutorialState = c.tutorial;
        h->Setup(h->biome, c.type, c.level, 3, c.house, 1);
        EXPECT_EQ(h->BuildDuration(), c.expected) << c.what;
        h->PlayBuildAnimation({});
        EXPECT_EQ(h->time, c.expected) << c.what;
        EXPECT_EQ(h->counter, c.expected) << c.what;
        // The cost of finishing early depends on the level reached so far, not on the type or the
        // duration.
        EXPECT_EQ(h->cost, assets->tables.speedUpCosts[static_cast<size_t>(c.level)]) << c.what;
        // All cases share one plot, so its running mark is cleared by hand before the next Setup.
        // The build is never completed here.
        h->duringWork = false;
    }
}

TEST_F(BuildTimerTest, AResumedTimerIsMeasuredAgainstTheDurationItStartedWith) {
    const auto& ht = houseTimes();
    const auto& at = areaTimes();
    struct Case {
        const char* what;
        bool house;
        int32_t type, level;
        double elapsed;
        // Written out for each case instead of being read from BuildDuration, so an error in that
        // calculation cannot hide itself.
        int32_t duration;  // of the timer when it started
        bool finishes;
    };
    // Several rows lie past the type's own time but short of the whole upgrade. Type 2 from level
    // 1 takes ht[2] + ht[2], so after ht[2] + 10 seconds ht[2] - 10 remain; measuring against the
    // type's time alone would finish it too early.
    const Case cases[] = {
        {"house build half done", true, 2, 0, ht[2] / 2.0, ht[2], false},
        {"house build past its time", true, 2, 0, ht[2] + 15.0, ht[2], true},
        {"house upgrade past its type's own time", true, 2, 1, ht[2] + 10.0, ht[2] + ht[2], false},
        {"second house upgrade", true, 1, 2, ht[1] + 55.5, ht[3] + 2 * ht[1], false},
        {"garden upgrade past its type's own time", false, 0, 1, at[0] + 20.0, at[2] + at[0], false},
        {"garden upgrade past its whole time", false, 0, 1, at[2] + at[0] + 1.0, at[2] + at[0], true},
        {"clock set back an hour", true, 2, 0, -3600.0, ht[2], false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        const int g = 5;
        StartTown(Building(g, c.house, c.type, c.level, c.elapsed));
        HouseSlot* h = Plot(g);
        if (c.finishes) {
            // A timer that ran out while the game was closed is completed during the start, with
            // no further wait.
            EXPECT_FALSE(h->duringWork) << c.what;
            EXPECT_EQ(h->level, c.level + 1) << c.what;
            EXPECT_EQ(StoredLevel(g), c.level + 1) << c.what;
            EXPECT_FALSE(StoredRunning(g)) << c.what;
            EXPECT_EQ(SavedRecord().houseLevels[static_cast<size_t>(g)], c.level + 1) << c.what;
            // A plot shows at most six walkers even when its level allows more citizens.
            EXPECT_EQ(WalkersOf(h), static_cast<int>(std::min<size_t>(HouseSlot::MaxHumans(c.level + 1), 6)))
                << c.what << ": citizens move in";
            continue;
        }
        // Only whole seconds are taken off. For the second house upgrade, ht[1] + 55.5 elapsed
        // counts as ht[1] + 55, leaving ht[3] + ht[1] - 55. A start in the future counts as 0
        // elapsed, so the full duration remains.
        const int32_t left = c.duration - static_cast<int32_t>(std::trunc(std::max(0.0, c.elapsed)));
        EXPECT_TRUE(h->duringWork) << c.what;
        EXPECT_EQ(h->level, c.level) << c.what;
        EXPECT_EQ(h->counter, left) << c.what;
        // If time held only the remainder, the progress bar would begin again from empty after
        // every restart.
        EXPECT_EQ(h->time, c.duration) << c.what << ": the bar keeps the part already done";
        EXPECT_EQ(TimerText(h), HouseSlot::FormatTime(left)) << c.what;
        EXPECT_TRUE(StoredRunning(g)) << c.what;
        // The stored start stays where the timer began (moved up to now when the clock went
        // back), so a later resume measures the same way.
        const double storedElapsed = DateTime::Now().SecondsSince(gc->gameData.buildingTimes[g]);
        EXPECT_NEAR(storedElapsed, std::max(0.0, c.elapsed), 0.05) << c.what;
        // It then runs out after the rest, not before.
        EXPECT_FALSE(WaitUntil([&] { return !h->duringWork; }, static_cast<float>(left) - 0.5f, kLongFrame))
            << c.what;
        // The previous wait stopped half a second before the remainder was up, so the end has to
        // fall between 0.5 s before and 2.5 s after it. The room afterwards covers the extra tick
        // that follows 0:00.
        EXPECT_TRUE(WaitUntil([&] { return !h->duringWork; }, 3.0f, kLongFrame)) << c.what;
        EXPECT_EQ(h->level, c.level + 1) << c.what;
        EXPECT_EQ(StoredLevel(g), c.level + 1) << c.what;
    }
}

TEST_F(BuildTimerTest, TheTutorialsFirstHouseResumesWithItsTwoMinutes) {
    GameData d = Fresh();
    d.tutorialStage = 1;
    d.tasksGenerated = true;
    d.vadezizuzuCollection.assign(GameData::kVadezizuzuRows, std::vector<int32_t>(4, 0));
    d.houseLevels = {0};
    d.houseImgIndexes = {0};
    // Chosen to lie beyond the ordinary time of type 0 and within the tutorial's fixed time, so
    // only the right duration keeps the timer running.
    d.buildingTimes[0] = DateTime::Now().AddSeconds(-(houseTimes()[0] + 30.0));
    d.wasBuildingDuringBreak[0] = true;
    StartTown(d);
    HouseSlot* h = Plot(0);
    ASSERT_TRUE(h->duringWork) << "past its type's own time, still short of two minutes";
    // The fixed time is 120 seconds, so 120 - 30 = 90 less the type's own time must remain.
    EXPECT_EQ(h->counter, HouseSlot::kTutorialHouseSeconds - houseTimes()[0] - 30);
    Wait(0.6f);
    EXPECT_EQ(tutorial()->tutorialState, State::SpeedUp) << "and the tutorial resumes at its speed-up step";
}

TEST_F(BuildTimerTest, ATimerSurvivesRestartsAndEndsOnTimeAcrossThem) {
    StartFinishedTown();
    const int32_t type = 1;
    const int32_t seconds = areaTimes()[type];
    gc->BuildArea(*Plot(1), type);
    // The garden's timer starts only when the truck arrives, so the five seconds that follow are
    // counted from that moment.
    ASSERT_TRUE(WaitUntil([&] { return Plot(1)->duringWork; }, 2.0f));
    Wait(5.0f);

    Restart(10);
    ASSERT_TRUE(Plot(1)->duringWork);
    // Five seconds played and ten away make 15. The tolerance of one second allows for where in a
    // second the restart falls.
    EXPECT_NEAR(Plot(1)->counter, seconds - 15, 1);
    EXPECT_FALSE(Plot(1)->isHouse);

    // A second restart measures from the first start, not from the first resume.
    Restart(5);
    ASSERT_TRUE(Plot(1)->duringWork);
    // 5 + 10 + 5 = 20 seconds since the first start. Had the first resume stored a new start, only
    // about 5 would have been taken off.
    EXPECT_NEAR(Plot(1)->counter, seconds - 20, 1);

    // Being away for the whole duration is more than the remainder, so the garden must be complete
    // straight after loading.
    Restart(seconds);
    EXPECT_FALSE(Plot(1)->duringWork);
    EXPECT_EQ(Plot(1)->level, 1);
    EXPECT_EQ(StoredLevel(1), 1);
    EXPECT_EQ(gc->gameData.areasGeneralIndexes, std::vector<int32_t>{1});
    EXPECT_EQ(gc->Population(), Citizens(1));
    EXPECT_FALSE(StoredRunning(1));
}

TEST_F(BuildTimerTest, DiamondsFinishATimerOnlyWhenTheyCoverItsCost) {
    struct Case {
        int32_t extraDiamonds;
        bool finishes;
    };
    // Exactly enough, one too few, and five too many. The boundary itself must succeed.
    for (Case c : {Case{0, true}, Case{-1, false}, Case{5, true}}) {
        TearDown();
        SetUp();
        StartFinishedTown();
        HouseSlot* h = Plot(2);
        gc->CompleteHouseBuild(*h, 0);
        gc->gameData.diamonds = h->cost + c.extraDiamonds;
        // Kept for the refused case, in which the purse must stay as it was. When the payment
        // succeeds, cost + 5 less the cost leaves 5, which is just extraDiamonds.
        const int32_t before = gc->gameData.diamonds;
        h->SpeedUp();
        EXPECT_EQ(h->duringWork, !c.finishes) << c.extraDiamonds;
        EXPECT_EQ(h->level, c.finishes ? 1 : 0) << c.extraDiamonds;
        EXPECT_EQ(gc->gameData.diamonds, c.finishes ? c.extraDiamonds : before) << c.extraDiamonds;
        EXPECT_EQ(StoredRunning(2), !c.finishes);
        if (c.finishes) {
            EXPECT_EQ(StoredLevel(2), 1);
            EXPECT_EQ(SavedRecord().diamonds, c.extraDiamonds) << "the payment is saved";
            EXPECT_FALSE(h->speedUpCanvas->activeSelf());
        }
    }
}

TEST_F(BuildTimerTest, AFinishedTimerCannotBeFinishedAgain) {
    StartFinishedTown();
    HouseSlot* h = Plot(2);
    gc->CompleteHouseBuild(*h, 0);
    // A known balance, so a payment wrongly taken for the finished timer would show as a drop
    // below 50.
    gc->gameData.diamonds = 50;
    h->Ad();
    ASSERT_EQ(h->level, 1);
    EXPECT_EQ(gc->gameData.diamonds, 50) << "an advert costs no diamonds";
    // A speed-up panel still on screen after its timer ended must not raise the plot again.
    h->SpeedUp();
    h->Ad();
    EXPECT_EQ(h->level, 1);
    EXPECT_EQ(StoredLevel(2), 1);
    EXPECT_EQ(gc->gameData.diamonds, 50);
    const auto& counted = tasks()->countedTypes();
    // The task must be counted once too; a repeated finish could otherwise reward the player twice
    // without changing the level.
    EXPECT_EQ(std::count(counted.begin(), counted.end(), TaskType::buildHouse), 1);
}

TEST_F(BuildTimerTest, ALevelBringsTasksTheEncyclopediaAndAnIconFlight) {
    StartFinishedTown();
    HouseSlot* h = Plot(0);
    struct Step {
        int32_t level;
        std::vector<TaskType> counted;
    };
    const Step steps[] = {
        {1, {TaskType::buildHouse}},
        {2, {TaskType::upgradeHouse2, TaskType::upgradeAnything2}},
        {3, {TaskType::upgradeHouse3, TaskType::upgradeAnything3}},
    };
    for (const Step& s : steps) {
        // countedTypes keeps growing over the steps, so its size is noted here and only the
        // entries added after it are compared.
        const size_t before = tasks()->countedTypes().size();
        // The same call raises an existing house as well. The three rounds take one plot from
        // level 0 to 3.
        gc->CompleteHouseBuild(*h, 2);
        h->Ad();
        ASSERT_EQ(h->level, s.level);
        std::vector<TaskType> counted(tasks()->countedTypes().begin() + static_cast<long>(before),
                                      tasks()->countedTypes().end());
        EXPECT_EQ(counted, s.counted) << "level " << s.level;
        // The forest is biome 2 of the encyclopedia; its style 2 is row 11 - 2.
        VadezizuzuRow* row = encyclopedia()->RowAt(9);
        ASSERT_NE(row, nullptr);
        // The row has one column per level, with level 1 in column 0. Each step must add a single
        // entry to its own column.
        EXPECT_EQ(row->housesCount[static_cast<size_t>(s.level - 1)], 1) << "level " << s.level;
        EXPECT_EQ(encyclopedia()->numOfHouses, s.level);

        brindle::Node* icon = &h->houseSpriteIcon->node();
        EXPECT_EQ(h->houseSpriteIcon->sprite, h->houseSpriteRenderer->sprite) << "the new picture flies";
        // Taken before a frame has passed, while the icon still rests on its plot.
        const brindle::Vec3 home = icon->transform().localPosition();
        Wait(0.5f);
        EXPECT_NEAR(icon->transform().localScale().x, 0.5f, 0.02f);
        Wait(0.5f);
        EXPECT_LT(icon->transform().position().y, h->transform().position().y) << "toward the bottom menu";
        Wait(0.6f);
        EXPECT_EQ(icon->transform().localScale().x, 0.0f);
        // An exact match is needed, since the next round reuses this icon and any offset would add
        // up from level to level.
        EXPECT_EQ(icon->transform().localPosition(), home) << "back on its plot";
    }
}

TEST_F(BuildTimerTest, AlertsShowOnIdleBuiltPlotsBelowTheTopLevel) {
    GameData d = Finished(DateTime::Now());
    d.houseLevels = {0, 1, 2, 3};
    d.houseImgIndexes = {0, 0, 0, 0};
    StartTown(d);
    // Longer than one second, so at least one badge pass has run.
    Wait(1.1f);
    EXPECT_FALSE(Plot(0)->alert->activeSelf()) << "an empty parcel shows no badge";
    EXPECT_FALSE(Plot(0)->alertCanvas->activeSelf());
    for (int g : {1, 2}) {
        ASSERT_TRUE(Plot(g)->alertCanvas->activeSelf()) << g;
        // Plot g was given level g, so the plot index also serves as the level that selects the
        // icon.
        EXPECT_EQ(Plot(g)->alertLvlimg->sprite, Plot(g)->LvlIcons[static_cast<size_t>(g)]) << g;
    }
    EXPECT_FALSE(Plot(3)->alertCanvas->activeSelf()) << "nothing above level 3";
    // The badge pulses between its two sizes.
    float lo = 10, hi = 0;
    // lo and hi begin outside the range of possible scales, so the first frame replaces both. At
    // 60 frames a second, 90 frames cover 1.5 s of the pulse.
    for (int i = 0; i < 90; ++i) {
        Frame();
        float s = Plot(1)->alertCanvas->transform().localScale().x;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    EXPECT_NEAR(lo, 1.0f, 0.02f);
    EXPECT_NEAR(hi, 1.1f, 0.02f);
    // A running timer takes it away.
    gc->CompleteHouseBuild(*Plot(1), 0);
    EXPECT_FALSE(Plot(1)->alertCanvas->activeSelf());
    // The badge went as soon as the timer started; this wait lets a pass run, which must not bring
    // it back.
    Wait(1.1f);
    EXPECT_FALSE(Plot(1)->alertCanvas->activeSelf()) << "not while it builds";
}

}  // namespace

namespace {

// Badges are set once a second for the plots that changed; after every such pass each plot's
// badge must be what a pass over every plot would make it, or a change was missed.
class BadgePassTest : public BuildTimerTest {
protected:
    // Goes through the biomes and their plots in a fixed order and skips empty slots. Callers rely
    // on two calls giving the same order.
    std::vector<HouseSlot*> Plots() {
        std::vector<HouseSlot*> out;
        for (auto& b : gc->biomes)
            for (auto& h : b->houses)
                if (h.get()) out.push_back(h.get());
        return out;
    }
    // Runs a frame; true when the controller's once-a-second pass ran in it.
    bool FrameTicked() {
        // The timer grows from frame to frame and falls back when the pass runs, so a smaller
        // value after the frame, such as 0.01 after 0.99, marks a pass.
        const float before = gc->timer;
        Frame();
        return gc->timer < before;
    }
    // Notes all badges, sets each one anew from its plot's level, and expects no difference. A
    // change missed by the game is repaired by this very call, so it is reported only once; the
    // caller therefore stops at the first failure.
    void ExpectAPassOverAllChangesNothing(const std::string& when) {
        struct Badge {
            bool marker, upgrade;
            brindle::SpriteRef level;
        };
        auto read = [](HouseSlot* h) {
            return Badge{h->alert->activeSelf(), h->alertCanvas->activeSelf(), h->alertLvlimg->sprite};
        };
        std::vector<Badge> before;
        for (HouseSlot* h : Plots()) before.push_back(read(h));
        // Setting a badge that is already right must not restart its pulse. The flags and sprites
        // would look the same, but the number of running animations would differ.
        const int tweens = brindle::Tween::CountActive();
        for (HouseSlot* h : Plots()) h->SetupAlert(h->level < HouseSlot::kMaxLevel);
        size_t i = 0;
        for (HouseSlot* h : Plots()) {
            const Badge now = read(h);
            EXPECT_EQ(now.marker, before[i].marker) << when << ", plot " << h->generalIndex;
            EXPECT_EQ(now.upgrade, before[i].upgrade) << when << ", plot " << h->generalIndex;
            EXPECT_EQ(now.level, before[i].level) << when << ", plot " << h->generalIndex;
            ++i;
        }
        EXPECT_EQ(brindle::Tween::CountActive(), tweens) << when << ": no badge starts or ends its animation";
    }
};

TEST_F(BadgePassTest, BadgesAppearAndGoAtTheFirstPassAfterTheirPlotChanged) {
    const auto& ht = houseTimes();
    // Plot 0 (level 1) and plot 1 (level 2) resume timers that end about 2.5 and 4.5 s in;
    // plot 2 idles at level 2 with its badge up; plot 3 is an empty parcel.
    GameData d = Finished(DateTime::Now());
    d.houseLevels = {1, 2, 2, 0};
    d.houseImgIndexes = {0, 0, 0, 0};
    // Durations of upgrades for type 0: from level 1 it is ht[2] + ht[0], from level 2 it is ht[3]
    // + 2 * ht[0]. Subtracting 2.5 and 4.5 below sets how much of each is left.
    const double total0 = ht[2] + 1 * ht[0], total1 = ht[3] + 2 * ht[0];
    d.buildingTimes[0] = DateTime::Now().AddSeconds(-(total0 - 2.5));
    d.wasBuildingDuringBreak[0] = true;
    d.buildingTimes[1] = DateTime::Now().AddSeconds(-(total1 - 4.5));
    d.wasBuildingDuringBreak[1] = true;
    StartTown(d);
    HouseSlot *p0 = Plot(0), *p1 = Plot(1), *p2 = Plot(2);
    ASSERT_TRUE(p0->duringWork);
    ASSERT_TRUE(p1->duringWork);

    // -1 stands for not seen yet, so each event is recorded only in the first frame in which it
    // holds.
    int64_t done0 = -1, done1 = -1, shown0 = -1, started2 = -1;
    int64_t ticksAfterDone0 = 0;
    for (int f = 0; f < 9 * 60; ++f) {
        // Six seconds in, both resumed timers are over, so this start is tested apart from their
        // endings.
        if (f == 6 * 60) {
            gc->CompleteHouseBuild(*p2, 0);  // plot 2 starts an upgrade: its badge goes at once
            started2 = brindle::Time::frameCount();
            EXPECT_FALSE(p2->alertCanvas->activeSelf());
        }
        const bool ticked = FrameTicked();
        const int64_t frame = brindle::Time::frameCount();
        if (done0 < 0 && !p0->duringWork) done0 = frame;
        if (done1 < 0 && !p1->duringWork) done1 = frame;
        // Counted before the badge is looked at, and a pass in the very frame the build ended
        // counts as well. A badge shown at the first pass finds 1 here; one that came a pass late
        // would find 2.
        if (done0 >= 0 && ticked) ++ticksAfterDone0;
        if (shown0 < 0 && p0->alertCanvas->activeSelf()) {
            shown0 = frame;
            EXPECT_TRUE(ticked) << "a badge appears with the once-a-second pass";
            EXPECT_LE(ticksAfterDone0, 1) << "at the first pass after the build ended";
        }
        if (ticked) ExpectAPassOverAllChangesNothing("frame " + std::to_string(frame));
        // Without this the same fault would be reported again at each later pass.
        if (HasFailure()) return;
    }
    ASSERT_GT(done0, 0);
    ASSERT_GT(done1, 0);
    EXPECT_EQ(p0->level, 2);
    // Equality is allowed because a timer can end in the same frame as a pass.
    EXPECT_GE(shown0, done0);
    EXPECT_TRUE(p0->alertCanvas->activeSelf());
    EXPECT_EQ(p1->level, 3);
    EXPECT_FALSE(p1->alertCanvas->activeSelf()) << "no badge at the top level";
    EXPECT_GT(started2, 0);
    EXPECT_FALSE(p2->alertCanvas->activeSelf()) << "not while it builds";
    EXPECT_FALSE(Plot(3)->alert->activeSelf());
}

}  // namespace
