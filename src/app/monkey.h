// The driver's `monkey N`: random play by a generator seeded from the run's seed (taps at
// random points and on the objects of the world, presses of the buttons a player could tap, drags,
// scrolls, keys, waits, clock moves, trips to the background and restarts), with the game
// record's invariants checked after every action.
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

namespace brindle::app {

class Driver;
class GameHost;

class Monkey {
public:
    explicit Monkey(uint32_t seed);

    // Plays `actions` actions, each one or a few driver commands. Returns an error naming the
    // seed, the action and its commands when a command fails, an invariant breaks or the game
    // quits by itself; the actions before it go to `trail`. Empty when all went well.
    std::string Run(int64_t actions, Driver& driver, GameHost& host, std::ostream& trail);
    // The last failure was an invariant of the record, not a command that could not run.
    bool invariantBroken() const { return invariantBroken_; }

    // The commands of the next action, chosen from what the screen shows now.
    std::vector<std::string> NextAction();

private:
    int Pick(int below);
    float Uniform(float from, float to);
    std::string RandomPoint();
    std::string Fail(int64_t action, const std::string& what, std::ostream& trail) const;

    uint32_t seed_;
    std::mt19937 gen_;
    bool invariantBroken_ = false;
    int64_t done_ = 0;  // actions played by this monkey, over every `monkey` line of the run
    std::deque<std::string> recent_;
    std::string startClock_;
};

}  // namespace brindle::app
