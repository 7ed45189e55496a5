// Plays a new player's first half hour over the shipped economy tables, second by second, with
// the simplest good strategy (follow the tutorial, then always work on the tasks, else buy the
// most citizens per coin), prints the minute-by-minute timeline and checks the pacing targets
// the tables are tuned for (docs/economy.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/random.h"
#include "town/town_assets.h"
#include "town_features/task_collection.h"

namespace {

// Seconds a player spends in each step the tables do not time (assumptions of the curve).
constexpr int kTutorialTalk = 15;      // the guide's dialogs before the first house
constexpr int kBuildPuzzle = 45;       // fitting the pieces of a new house
constexpr int kPackingPuzzle = 60;     // packing the furniture of an upgraded house
constexpr int kAdvert = 30;            // a rewarded advert
constexpr int kTutorialEnding = 60;    // naming the city, the ranking, the daily reward, the vault
// Also charged for collecting tasks and for opening a biome.
constexpr int kTap = 3;                // opening an offer and choosing
constexpr int kSpecialPrice = 500;     // the special plot's landmark
// Used only to weigh the landmark against other buys; the citizens it really brings come from the
// economy's population count.
constexpr int kSpecialCitizens = 6;
constexpr int kTaskReward = 2;         // diamonds per task
constexpr int kMinutes = 30;

// Level 0 is an empty plot and 3 the highest. A plot under construction keeps its old level until
// the build finishes, so the level alone does not tell whether it is free.
struct Plot {
    int level = 0;
    // Says house or garden, and means something only once a build has started; an empty plot just
    // holds the default.
    bool house = true;
    int timer = -1;  // seconds left of a running build, -1 when idle
};

struct Event {
    int second;
    std::string what;
};

// Snapshot fills this by position, so the order of the fields must match the order of its values.
struct Minute {
    int minute, population, level, cap, coinsPerMinute, gold, diamonds, biomes;
};

// Plays the game one second at a time: income and timers move first, then a player who is not busy
// takes at most one decision. The player follows the tutorial, then the tasks, then the best buy.
// Events, waits and population are recorded on the way for the test to read after Run.
class Simulation {
public:
    // The parameter tasks hides the member of the same name here; the member is filled by Deal.
    // The plots must exist before that call, since dealing also measures the population.
    Simulation(const TownAssets& a, const TaskCollection& tasks) : a_(a), tasks_(tasks) {
        gold_ = a.economy.startingGold;
        diamonds_ = a.economy.startingPremium;
        plots_.resize(8);
        Deal();
    }

    // Measures waiting as it plays. A second is idle when the player was free at its start and no
    // action was noted in it; idle seconds in a row merge into one stretch. Free from second 100
    // with nothing to do until 130 gives (100, 30).
    void Run(int seconds) {
        TutorialStart();
        int idleFrom = -1;
        for (t_ = 0; t_ < seconds; ++t_) {
            const size_t before = actions_.size();
            // Read before the second is played, because an action in it moves busyUntil_ forward.
            const bool free = t_ >= busyUntil_;
            Second();
            const bool idle = free && actions_.size() == before;
            if (idle && idleFrom < 0) idleFrom = t_;
            if (!idle && idleFrom >= 0) {
                idle_.push_back({idleFrom, t_ - idleFrom});
                idleFrom = -1;
            }
            // Second 59 closes minute 1, so the snapshot shows the state at the end of the minute.
            if (t_ % 60 == 59) minutes_.push_back(Snapshot(t_ / 60 + 1));
        }
        // A stretch still open when the time runs out would otherwise be lost.
        if (idleFrom >= 0) idle_.push_back({idleFrom, seconds - idleFrom});
    }

    const std::vector<Event>& events() const { return events_; }
    const std::vector<Minute>& minutes() const { return minutes_; }
    // The stretches of more than `seconds` in which the player was neither playing a puzzle
    // nor had anything to start, collect or claim, as (start, length), within `until`.
    std::vector<std::pair<int, int>> Waits(int seconds, int until) const {
        // The length is compared before it is cut at the limit. A wait of 20 s from second 1790,
        // asked for until 1800 with a threshold of 10, passes the test and is reported as 10 s.
        std::vector<std::pair<int, int>> out;
        for (auto [from, length] : idle_)
            if (from < until && length > seconds) out.push_back({from, std::min(length, until - from)});
        return out;
    }
    // Gives 0 when there was no wait at all.
    int LongestWait(int until) const {
        int longest = 0;
        for (auto [from, length] : Waits(0, until)) longest = std::max(longest, length);
        return longest;
    }
    bool SomethingLeftToRaise() const {
        return std::any_of(plots_.begin(), plots_.end(), [](const Plot& p) { return p.level < 3; });
    }
    // Returns the first event whose text starts with the prefix, or -1 when there is none.
    // Searching backwards from position 0 can only match at the start of the text. The wording
    // given to Note is therefore part of what the test relies on.
    int FirstSecond(const std::string& prefix) const {
        for (const Event& e : events_)
            if (e.what.rfind(prefix, 0) == 0) return e.second;
        return -1;
    }
    // Uses the samples taken once a second, after finished builds have been counted; -1 means the
    // population was never reached.
    int FirstSecondWithPopulation(int p) const {
        for (const auto& [s, pop] : populationAt_)
            if (pop >= p) return s;
        return -1;
    }

private:
    // Pending counts the running builds that will advance the task. It keeps a second build from
    // being started for a goal already covered: goal 2, progress 1 and pending 1 leave nothing to
    // start.
    struct TaskState {
        TaskType type;
        int goal, progress = 0, pending = 0;
        bool done() const { return progress >= goal; }
    };

    int Population() const {
        std::vector<int32_t> levels;
        for (const Plot& p : plots_) levels.push_back(p.level);
        return a_.economy.GetPopulation(levels, specials_);
    }
    int Cap() const { return a_.economy.GetBankMoneyCaps(cityLvl_); }
    float CoinsPerMinute() const { return static_cast<float>(Population()) * a_.economy.moneyPerMinutePerCitizen; }

    // An action also ends a waiting stretch in Run; pass false for a plain remark. Level-ups use
    // the default, so they end a stretch too.
    void Note(const std::string& what, bool action = true) {
        events_.push_back({t_, what});
        if (action) actions_.push_back(t_);
    }
    Minute Snapshot(int minute) const {
        return {minute, Population(), cityLvl_, Cap(), static_cast<int>(CoinsPerMinute()), static_cast<int>(gold_),
                diamonds_, biomes_};
    }

    void Deal() {
        tasks.clear();
        for (const Task& task : tasks_.GetTasks(biomes_, a_.economy.GetBiomeUnlockCitizensRequirement(biomes_)))
            tasks.push_back({task.type, task.num});
        // A new population task starts at zero progress, though the citizens are already there;
        // this brings it up to date.
        Count(TaskType::population, 0);
    }
    // Tasks of the given type grow by the amount, while a population task is measured afresh
    // whatever the type. That is why callers pass population with 0 just to refresh it.
    void Count(TaskType type, int amount) {
        for (TaskState& s : tasks) {
            if (s.type == TaskType::population)
                s.progress = Population();
            else if (s.type == type)
                s.progress += amount;
        }
    }
    // The task an action of this type would advance, while it still needs one.
    TaskState* Wanting(TaskType type) {
        for (TaskState& s : tasks)
            if (s.type == type && s.progress + s.pending < s.goal) return &s;
        return nullptr;
    }

    // A new build takes the first entry. An upgrade from level n takes entry n + 1 plus n times
    // the first: with entries 10, 20, 30, 60, going from level 1 takes 30 + 10 = 40 and from level
    // 2 takes 60 + 20 = 80.
    int Duration(const Plot& p) const {
        const auto& times = p.house ? a_.tables.housesTimes : a_.tables.areaTimes;
        if (p.level == 0) return times[0];
        return times[static_cast<size_t>(p.level + 1)] + p.level * times[0];
    }
    // Indexed by the level the plot has now, not the one it is going to.
    int UpgradeCost(int level) const { return a_.economy.houseUpgradeCosts[static_cast<size_t>(level)]; }

    // Does not check the balance, so callers compare the price with the gold first.
    void Pay(int coins) { gold_ -= static_cast<float>(coins); }
    // Adds to time already taken instead of replacing it. At second 100 with nothing running, 5 s
    // last until 105, and another 3 s in the same second until 108.
    void Busy(int seconds) { busyUntil_ = std::max(busyUntil_, t_) + seconds; }

    // Starts a build on plot i (a new house or garden when empty, else its upgrade).
    void Start(size_t i, bool house, bool advert) {
        Plot& p = plots_[i];
        // An upgrade keeps the kind the plot already has and ignores the argument.
        if (p.level == 0) p.house = house;
        const int cost = advert ? 0 : p.level == 0 ? (house ? a_.tables.housesPrices[0] : a_.tables.areaPrices[0])
                                                   : UpgradeCost(p.level);
        Pay(cost);
        // Only houses have a puzzle. A new house takes 3 + 45 = 48 s of the player's time, one by
        // advert 3 + 30 + 45 = 78 s, an upgraded house 3 + 60 = 63 s and a garden just the 3 s.
        Busy(kTap + (advert ? kAdvert : 0) + (p.house ? (p.level == 0 ? kBuildPuzzle : kPackingPuzzle) : 0));
        // A house's timer starts when its puzzle is done.
        p.timer = Duration(p) + (p.house ? (p.level == 0 ? kBuildPuzzle : kPackingPuzzle) : 0);
        // Holds the plot's index and not a pointer, because opening a biome resizes the plots and
        // may move them.
        inFlight_.push_back({i, advert});
        const std::string kind = p.house ? "house" : "garden";
        Note(p.level == 0 ? brindle::Format("build {0}{1} ({2} coins, {3} s)", kind, advert ? " by advert" : "",
                                            cost, p.timer)
                          : brindle::Format("upgrade {0} to {1} ({2} coins, {3} s)", kind, p.level + 1, cost,
                                            p.timer));
        if (advert)
            if (TaskState* s = Wanting(house ? TaskType::buildPremiumHouse : TaskType::buildPremiumArea))
                ++s->pending;
    }

    // Completes the build on plot i. The level rises first, because the task counts and the city
    // level that follow are worked out from it.
    void Finish(size_t i) {
        Plot& p = plots_[i];
        p.timer = -1;
        ++p.level;
        bool advert = false;
        for (auto it = inFlight_.begin(); it != inFlight_.end(); ++it)
            if (it->plot == i) {
                // The build leaves the list before Recount runs. Left in, it would be taken for
                // one heading to the next level up.
                advert = it->advert;
                inFlight_.erase(it);
                break;
            }
        for (TaskState& s : tasks) s.pending = 0;
        if (p.level == 1) {
            Count(p.house ? TaskType::buildHouse : TaskType::buildArea, 1);
            // A build by advert advances both the ordinary task and the premium one.
            if (advert) Count(p.house ? TaskType::buildPremiumHouse : TaskType::buildPremiumArea, 1);
        } else {
            const bool two = p.level == 2;
            Count(p.house ? (two ? TaskType::upgradeHouse2 : TaskType::upgradeHouse3)
                          : (two ? TaskType::upgradeArea2 : TaskType::upgradeArea3),
                  1);
            // An upgrade also counts for the task that accepts either kind.
            Count(two ? TaskType::upgradeAnything2 : TaskType::upgradeAnything3, 1);
        }
        Recount();
        Count(TaskType::population, 0);
        LevelUp();
    }
    // What the running builds will bring, so two builds never chase one task.
    void Recount() {
        // Starts from zero and rebuilds from the list of running builds, so calling it more than
        // once cannot count a build twice.
        for (TaskState& s : tasks) s.pending = 0;
        for (const auto& f : inFlight_) {
            const Plot& p = plots_[f.plot];
            // The plot still has its old level while the build runs, so this is the level it will
            // reach.
            const int next = p.level + 1;
            auto add = [this](TaskType type) {
                for (TaskState& s : tasks)
                    if (s.type == type) ++s.pending;
            };
            if (next == 1) {
                add(p.house ? TaskType::buildHouse : TaskType::buildArea);
                if (f.advert) add(p.house ? TaskType::buildPremiumHouse : TaskType::buildPremiumArea);
            } else {
                add(p.house ? (next == 2 ? TaskType::upgradeHouse2 : TaskType::upgradeHouse3)
                            : (next == 2 ? TaskType::upgradeArea2 : TaskType::upgradeArea3));
                add(next == 2 ? TaskType::upgradeAnything2 : TaskType::upgradeAnything3);
            }
        }
    }
    void LevelUp() {
        const int level = a_.economy.GetLevel(Population());
        // Climbs one level at a time so that no reward is skipped: going from level 1 to 3 at once
        // pays the rewards of both 2 and 3. The level never falls.
        while (cityLvl_ < level) {
            ++cityLvl_;
            diamonds_ += a_.economy.GetlevelupRewards(cityLvl_);
            Note(brindle::Format("city level {0} (+{1} diamonds, cap {2})", cityLvl_,
                                 a_.economy.GetlevelupRewards(cityLvl_), Cap()));
        }
    }

    bool Idle(size_t i) const { return plots_[i].timer < 0; }
    int EmptyPlot() const {
        // A plot where a first build is running is still at level 0, so the timer has to be
        // checked as well.
        for (size_t i = 0; i < plots_.size(); ++i)
            if (plots_[i].level == 0 && Idle(i)) return static_cast<int>(i);
        return -1;
    }
    // An idle plot at `level`, of that kind (house, garden, or either).
    int PlotAt(int level, int kind) const {
        // Kind is 1 for a house, 0 for a garden and negative for either. The level must match
        // exactly.
        for (size_t i = 0; i < plots_.size(); ++i) {
            const Plot& p = plots_[i];
            if (p.level == level && Idle(i) && (kind < 0 || p.house == (kind == 1))) return static_cast<int>(i);
        }
        return -1;
    }

    // Works on the first task still open: starts its step when affordable, else saves up for
    // it (true), unless no plot can serve it (false: the best buy then).
    bool WorkOnTasks() {
        for (TaskState& s : tasks) {
            // Tasks already covered by running builds are passed over. So is the population task,
            // which no single build serves; it is left to the best buy.
            if (s.progress + s.pending >= s.goal || s.type == TaskType::population) continue;
            int plot = -1, cost = 0;
            bool house = true, advert = false;
            switch (s.type) {
                case TaskType::buildHouse:
                case TaskType::buildArea:
                    house = s.type == TaskType::buildHouse;
                    plot = EmptyPlot();
                    cost = house ? a_.tables.housesPrices[0] : a_.tables.areaPrices[0];
                    break;
                case TaskType::buildPremiumHouse:
                case TaskType::buildPremiumArea:
                    house = s.type == TaskType::buildPremiumHouse;
                    plot = EmptyPlot();
                    // The cost stays 0, so the gold check below never holds back a build by
                    // advert.
                    advert = true;
                    break;
                default: {
                    const bool three = s.type == TaskType::upgradeHouse3 || s.type == TaskType::upgradeArea3 ||
                                       s.type == TaskType::upgradeAnything3;
                    // Reaching level 3 needs a plot at level 2; the other upgrades start from
                    // level 1.
                    const int from = three ? 2 : 1;
                    const int kind = s.type == TaskType::upgradeHouse2 || s.type == TaskType::upgradeHouse3  ? 1
                                     : s.type == TaskType::upgradeArea2 || s.type == TaskType::upgradeArea3 ? 0
                                                                                                           : -1;
                    plot = PlotAt(from, kind);
                    if (plot >= 0) {
                        house = plots_[static_cast<size_t>(plot)].house;
                        cost = UpgradeCost(from);
                    } else if (CountAtLeast(from, kind < 0 ? -1 : kind) == 0 && kind >= 0) {
                        // Nothing of that kind to upgrade yet: build one first.
                        house = kind == 1;
                        plot = EmptyPlot();
                        cost = house ? a_.tables.housesPrices[0] : a_.tables.areaPrices[0];
                    }
                    break;
                }
            }
            // A task with no plot to serve it does not block the ones after it.
            if (plot < 0) continue;
            // Returning true keeps BestBuy from spending the coins being saved. It also means
            // later tasks wait, even when they are cheaper.
            if (gold_ < static_cast<float>(cost)) return true;  // saving up for it
            Start(static_cast<size_t>(plot), house, advert);
            // Needed after each start, so that the next free second sees this build as pending.
            Recount();
            return true;
        }
        return false;
    }
    int CountAtLeast(int level, int kind) const {
        int n = 0;
        for (const Plot& p : plots_)
            if (p.level >= level && (kind < 0 || p.house == (kind == 1))) ++n;
        return n;
    }

    // The affordable step that brings the most citizens per coin.
    bool BestBuy() {
        const auto& c = a_.economy.citizenAtHouseLvl;
        int bestPlot = -1;
        bool bestHouse = true;
        float bestValue = 0;
        // Ignores what is missing or too dear. Only a strictly better value replaces the best so
        // far, so on a tie the earlier candidate stays, with gardens tried before houses. The
        // floor of 1 on the cost avoids dividing by zero.
        auto consider = [&](int plot, bool house, int cost, int citizens) {
            if (plot < 0 || gold_ < static_cast<float>(cost)) return;
            const float value = static_cast<float>(citizens) / static_cast<float>(std::max(cost, 1));
            if (value > bestValue) bestValue = value, bestPlot = plot, bestHouse = house;
        };
        consider(EmptyPlot(), false, a_.tables.areaPrices[0], c[1]);
        consider(EmptyPlot(), true, a_.tables.housesPrices[0], c[1]);
        for (int level = 1; level < 3; ++level) {
            const int plot = PlotAt(level, -1);
            // An upgrade is credited only with the citizens it adds: from 3 to 6 counts as 3.
            if (plot >= 0) consider(plot, plots_[static_cast<size_t>(plot)].house, UpgradeCost(level), c[level + 1] - c[level]);
        }
        // 6 citizens for 500 coins is 0.012 per coin, the value the best ordinary buy has to
        // reach.
        const float specialValue = static_cast<float>(kSpecialCitizens) / kSpecialPrice;
        // Allows one landmark per open biome. The count rises only when the timer of 3 s ends, but
        // the player is busy for 48 s, so a second one cannot be chosen in between.
        if (specials_ < biomes_ && gold_ >= kSpecialPrice && specialValue > bestValue) {
            Pay(kSpecialPrice);
            Busy(kTap + kBuildPuzzle);
            specialTimer_ = 3;
            Note(brindle::Format("build the special building ({0} coins)", kSpecialPrice));
            return true;
        }
        if (bestPlot < 0) return false;
        Start(static_cast<size_t>(bestPlot), bestHouse, false);
        Recount();
        return true;
    }

    void TutorialStart() {
        // The guide talks, the first house is built and its two minutes are cut short with
        // diamonds, its task is collected; then the upgrade and the garden follow in order.
        busyUntil_ = kTutorialTalk;
        tutorial_ = 1;
    }
    // Each case is one step, tried again every free second until its condition holds, and then it
    // moves tutorial_ on. Step 0 means the tutorial is over.
    bool Tutorial() {
        switch (tutorial_) {
            case 1:
                if (gold_ < a_.tables.housesPrices[0]) return true;
                Start(0, true, false);
                // Replaces the timer Start has set with 120 + 45 = 165 s. The player is free again
                // after 48 s, so the speed-up in the next step comes while the house is still
                // being built.
                plots_[0].timer = 120 + kBuildPuzzle;  // the tutorial's first house
                tutorial_ = 2;
                return true;
            case 2:
                // Speeding up is the step; the house stands at once.
                diamonds_ -= a_.tables.speedUpCosts[0];
                Note(brindle::Format("speed up the first house ({0} diamonds)", a_.tables.speedUpCosts[0]));
                // Ends the build directly; the timer goes back to -1, so the countdown in Second
                // leaves the plot alone.
                Finish(0);
                Collect();
                tutorial_ = 3;
                return true;
            case 3:
                if (gold_ < UpgradeCost(1)) return true;
                Start(0, true, false);
                Recount();
                tutorial_ = 4;
                return true;
            case 4:
                if (!Idle(0)) return true;  // the garden is offered once the upgrade stands
                if (gold_ < a_.tables.areaPrices[0]) return true;
                Start(1, false, false);
                Recount();
                tutorial_ = 5;
                return true;
            case 5:
                if (!std::all_of(tasks.begin(), tasks.end(), [](const TaskState& s) { return s.done(); })) return true;
                // Must come before Unlock, which clears the collected marks and deals new tasks.
                Collect();
                Unlock();
                // Comes on top of the 3 s each for collecting and for opening the biome, 66 s in
                // all.
                Busy(kTutorialEnding);
                Note("tutorial over", false);
                tutorial_ = 0;
                return true;
            default:
                return false;
        }
    }
    void Collect() {
        int n = 0;
        // Marks and tasks share their index, and there are three marks, so a deal must not hold
        // more than three tasks. A task already marked is not paid again: two newly done ones give
        // 2 x 2 = 4 diamonds.
        for (size_t i = 0; i < tasks.size(); ++i)
            if (tasks[i].done() && !collected_[i]) collected_[i] = true, ++n;
        if (n == 0) return;
        diamonds_ += n * kTaskReward;
        Busy(kTap);
        Note(brindle::Format("collect {0} tasks (+{1} diamonds)", n, n * kTaskReward));
    }
    void Unlock() {
        // Raised first, because the number of plots, the new tasks and the event text all depend
        // on it.
        ++biomes_;
        // Plots already built keep their index and state; eight empty ones are added behind them,
        // 8 becoming 16.
        plots_.resize(static_cast<size_t>(biomes_) * 8);
        collected_.fill(false);
        Deal();
        Busy(kTap);
        Note(brindle::Format("open biome {0}", biomes_));
    }

    // The order counts: builds that finish in this second are already visible in the population
    // sample and to the player's decision.
    void Second() {
        // Income and the timers.
        const double bonus = 0;
        // One second brings a sixtieth of the income per minute, so 12 coins a minute add 0.2.
        // Whatever would go above the cap is lost.
        const double under = std::clamp(static_cast<double>(gold_) - bonus + CoinsPerMinute() / 60.0, 0.0,
                                        static_cast<double>(Cap()));
        gold_ = static_cast<float>(under + bonus);
        for (size_t i = 0; i < plots_.size(); ++i) {
            if (plots_[i].timer < 0) continue;
            // A timer of 1 ends in this second. Finishing a build does not resize the plots, so
            // the loop can go on.
            if (--plots_[i].timer <= 0) Finish(i);
        }
        if (specialTimer_ > 0 && --specialTimer_ == 0) {
            ++specials_;
            Count(TaskType::population, 0);
            LevelUp();
        }
        populationAt_.push_back({t_, Population()});
        // Income, timers and the sample above run even while the player is busy; only the
        // decisions below wait.
        if (t_ < busyUntil_) return;
        if (tutorial_ != 0) {
            Tutorial();
            return;
        }
        if (std::all_of(tasks.begin(), tasks.end(), [](const TaskState& s) { return s.done(); })) {
            Collect();
            Unlock();
            return;
        }
        // True also when the player is saving up, and then nothing else is bought in this second.
        if (WorkOnTasks()) return;
        BestBuy();
    }

    struct InFlight {
        size_t plot;
        bool advert;
    };

    // Held by reference, so both must outlive the simulation.
    const TownAssets& a_;
    const TaskCollection& tasks_;
    std::vector<TaskState> tasks;
    // One mark per task, in the order of tasks; cleared when a new biome opens.
    std::array<bool, 3> collected_{};
    std::vector<Plot> plots_;
    std::vector<InFlight> inFlight_;
    float gold_ = 0;
    int diamonds_ = 0, cityLvl_ = 1, biomes_ = 1, specials_ = 0, specialTimer_ = 0;
    // busyUntil_ is the first second in which the player can act again.
    int t_ = 0, busyUntil_ = 0, tutorial_ = 0;
    std::vector<Event> events_;
    std::vector<int> actions_;
    std::vector<std::pair<int, int>> idle_;
    std::vector<Minute> minutes_;
    std::vector<std::pair<int, int>> populationAt_;
};

std::string Row(const Minute& m) {
    // The columns at their set widths take 68 characters; a larger number widens its column, and
    // the print cuts the line at the buffer's end.
    char line[96];
    std::snprintf(line, sizeof line, "%6d  %10d  %5d  %4d  %9d  %5d  %8d  %6d\n", m.minute, m.population, m.level,
                  m.cap, m.coinsPerMinute, m.gold, m.diamonds, m.biomes);
    return line;
}

std::string Clock(int s) {
    // Minutes and two digits of seconds: 125 s gives 2:05.
    return brindle::Format("{0:0}:{1:00}", s / 60, s % 60);
}

TEST(EconomyCurveTest, ANewPlayersFirstHalfHourOverTheShippedTables) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    std::string error;
    auto assets = TownAssets::Load(TownAssets::DefaultFolder(), error);
    ASSERT_TRUE(assets) << error;
    auto tasks = TaskCollection::Load(TaskCollection::DefaultPath(), error);
    ASSERT_TRUE(tasks) << error;
    // Has to come before the simulation is built, since its constructor already deals the first
    // tasks.
    brindle::Random::Seed(7);  // later stages vary their building goals
    Simulation sim(*assets, *tasks);
    sim.Run(kMinutes * 60);

    // The timeline is printed ahead of the checks, so a failing run still shows how it got there.
    std::cout << "minute  population  level  cap  coins/min  coins  diamonds  biomes\n";
    for (const Minute& m : sim.minutes())
        std::cout << Row(m);
    for (const Event& e : sim.events()) std::cout << Clock(e.second) << "  " << e.what << "\n";

    const int firstHouse = sim.FirstSecond("build house");
    const int firstUpgrade = sim.FirstSecond("upgrade");
    const int secondBiome = sim.FirstSecond("open biome 2");
    const int populated = sim.FirstSecondWithPopulation(assets->economy.GetBiomeUnlockCitizensRequirement(2));
    std::cout << "first house " << Clock(firstHouse) << ", first upgrade " << Clock(firstUpgrade)
              << ", biome 2 " << Clock(secondBiome) << ", population of two biomes " << Clock(populated)
              << ", longest wait " << sim.LongestWait(kMinutes * 60) << " s\n";

    // Lists waits from a lower threshold than the 60 s checked below, so stretches close to the
    // limit show up before they break it.
    for (auto [from, length] : sim.Waits(45, kMinutes * 60))
        std::cout << "wait of " << length << " s from " << Clock(from) << "\n";
    // Equality holds only if the coins are there in the very first free second; one second of
    // saving up would fail it.
    EXPECT_EQ(firstHouse, kTutorialTalk) << "the first house is affordable at once";
    // An event that never came is -1 and would pass the upper limit by itself, so each limit is
    // paired with a lower bound.
    EXPECT_GE(firstUpgrade, 0);
    EXPECT_LE(firstUpgrade, 3 * 60) << "the first upgrade within a few minutes";
    EXPECT_GE(secondBiome, 0);
    EXPECT_LE(secondBiome, 10 * 60) << "the second biome opens while the tutorial is fresh";
    EXPECT_GE(populated, 0);
    EXPECT_LE(populated, kMinutes * 60) << "the citizens two biomes ask for within half an hour";
    EXPECT_LE(sim.LongestWait(kMinutes * 60), 60) << "something to do every minute";
    EXPECT_TRUE(sim.SomethingLeftToRaise()) << "after half an hour the open biomes still have plots to build up";
}

}  // namespace
