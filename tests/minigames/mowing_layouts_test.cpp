// The shipped lawns, proved against the game's own rules: every move is driven by the real
// mower on Box2D over the real level template, from the start cell, and the search over those
// moves must find a way to mow every tile. Since the game has no restart, no lawn may hold a
// corner the mower can drive into but never leave: from anywhere it can reach, it can still
// get everywhere. The way found is then played in the real scene, which must finish the lawn.
#include <gtest/gtest.h>

#include <bitset>
#include <deque>
#include <map>

#include "lawn_fixture.h"
#include "minigames/level_controler.h"
#include "minigames/mowing_reward_panel.h"
#include "minigames/mowing_scene.h"
#include "town/town_assets.h"

using namespace lawn_test;
using brindle::Vec3;

namespace {

constexpr size_t kMaxGrass = 128;
using Mowed = std::bitset<kMaxGrass>;

const Vec3 kDirs[4] = {kUp, kRight, kDown, kLeft};
const char* kDirNames[4] = {"up", "right", "down", "left"};

struct Move {
    int dir;
    LawnPos to;
    Mowed mows;
};

struct Explored {
    std::vector<LawnPos> rests;                  // where the mower can stand, the start first
    std::map<LawnPos, std::vector<Move>> moves;  // from each
    std::map<LawnPos, int> grassIndex;
};

class MowingLayoutsTest : public LawnTest {
protected:
    // Lays the lawn afresh, puts the mower on `from`, steers once and reports where it stopped
    // and which tiles it mowed on the way.
    std::optional<Move> Probe(const MowingLayout& layout, LawnPos from, int dir,
                              const std::map<LawnPos, int>& index) {
        Lay(layout, from);
        const std::set<LawnPos> before = Unmowed();
        if (!Drive(kDirs[dir])) return std::nullopt;
        Frame();
        EXPECT_EQ(Position(), layout.CellCentre(Cell())) << "the mower stops on a cell centre";
        EXPECT_FALSE(layout.IsObstacle(Cell())) << "the mower stopped inside an obstacle";
        Move m{dir, Cell(), {}};
        const std::set<LawnPos> after = Unmowed();
        for (const LawnPos& p : before)
            if (!after.count(p)) m.mows.set(static_cast<size_t>(index.at(p)));
        return m;
    }

    Explored Explore(const MowingLayout& layout) {
        Explored e;
        Lay(layout);
        int i = 0;
        for (const LawnPos& p : Unmowed()) e.grassIndex[p] = i++;
        std::deque<LawnPos> open{layout.start};
        e.rests.push_back(layout.start);
        while (!open.empty()) {
            const LawnPos at = open.front();
            open.pop_front();
            for (int d = 0; d < 4; ++d) {
                std::optional<Move> m = Probe(layout, at, d, e.grassIndex);
                if (!m) continue;
                e.moves[at].push_back(*m);
                if (std::find(e.rests.begin(), e.rests.end(), m->to) == e.rests.end()) {
                    e.rests.push_back(m->to);
                    open.push_back(m->to);
                }
            }
        }
        return e;
    }

    // The fewest swipes that mow everything, over the moves the real mower made.
    static std::vector<int> Solve(const MowingLayout& layout, const Explored& e) {
        Mowed all;
        for (size_t i = 0; i < e.grassIndex.size(); ++i) all.set(i);
        struct State {
            LawnPos at;
            Mowed mowed;
            int from = -1, dir = -1;
        };
        std::vector<State> states{{layout.start, {}, -1, -1}};
        std::map<std::pair<LawnPos, std::string>, bool> seen;
        seen[{layout.start, Mowed().to_string()}] = true;
        for (size_t k = 0; k < states.size(); ++k) {
            if (states[k].mowed == all) {
                std::vector<int> path;
                for (int s = static_cast<int>(k); states[static_cast<size_t>(s)].from >= 0;
                     s = states[static_cast<size_t>(s)].from)
                    path.insert(path.begin(), states[static_cast<size_t>(s)].dir);
                return path;
            }
            auto it = e.moves.find(states[k].at);
            if (it == e.moves.end()) continue;
            for (const Move& m : it->second) {
                State next{m.to, states[k].mowed | m.mows, static_cast<int>(k), m.dir};
                if (seen.emplace(std::make_pair(next.at, next.mowed.to_string()), true).second)
                    states.push_back(next);
            }
        }
        return {};
    }
};

TEST_F(MowingLayoutsTest, ThereAreAtLeastEightLawnsFromEasyToHard) {
    std::string error;
    auto assets = TownAssets::Load(TownAssets::DefaultFolder(), error);
    ASSERT_TRUE(assets) << error;
    EXPECT_GE(assets->mowingLayouts.size(), 8u);
    size_t smallest = SIZE_MAX, largest = 0;
    for (const MowingLayout& l : assets->mowingLayouts) {
        smallest = std::min(smallest, static_cast<size_t>(l.grassNum));
        largest = std::max(largest, static_cast<size_t>(l.grassNum));
    }
    EXPECT_LE(smallest, 20u) << "a small lawn to begin with";
    EXPECT_GE(largest, 50u) << "and big ones that need planning";
}

TEST_F(MowingLayoutsTest, EveryShippedLawnCanBeMowedCompletelyFromWhereverTheMowerGets) {
    std::string error;
    auto assets = TownAssets::Load(TownAssets::DefaultFolder(), error);
    ASSERT_TRUE(assets) << error;
    for (const MowingLayout& layout : assets->mowingLayouts) {
        SCOPED_TRACE(layout.name);
        ASSERT_LE(static_cast<size_t>(layout.grassNum), kMaxGrass);
        NewEngine();
        root = nullptr;
        Lay(layout);
        EXPECT_EQ(static_cast<int>(Unmowed().size()), layout.grassNum) << "GrassNum counts the tiles laid";
        EXPECT_EQ(level->GrassNum, layout.grassNum);

        const Explored e = Explore(layout);
        // Every tile lies on some move.
        Mowed covered;
        for (auto& [from, moves] : e.moves)
            for (const Move& m : moves) covered |= m.mows;
        for (auto& [cell, i] : e.grassIndex)
            EXPECT_TRUE(covered.test(static_cast<size_t>(i)))
                << "tile " << cell.col << "," << cell.row << " can never be mowed";
        // From every place the mower can reach, it can come back to the start, so it can go on
        // to every move there is: no lawn ends in a corner the player cannot leave.
        std::set<LawnPos> back{layout.start};
        for (bool grew = true; grew;) {
            grew = false;
            for (auto& [from, moves] : e.moves)
                for (const Move& m : moves)
                    if (back.count(m.to) && back.insert(from).second) grew = true;
        }
        for (const LawnPos& r : e.rests)
            EXPECT_TRUE(back.count(r)) << "the mower can get stuck at " << r.col << "," << r.row;

        const std::vector<int> way = Solve(layout, e);
        ASSERT_FALSE(way.empty()) << "no way mows the whole lawn";
        std::string written;
        for (int d : way) written += std::string(kDirNames[d]) + " ";
        SCOPED_TRACE("the way: " + written);

        // Played in the real scene, swipe by swipe, it finishes the lawn on its last tile.
        root = nullptr;
        NewEngine();
        minigames::BuildMowingScene({layout});
        LevelControler* controler = brindle::FindObjectOfType<LevelControler>();
        ASSERT_NE(controler, nullptr);
        int handedBack = 0;
        controler->Setup([&] { ++handedBack; });
        Frame();
        Mower* m = controler->mower.get();
        for (size_t i = 0; i < way.size(); ++i) {
            EXPECT_FALSE(controler->finished) << "finished early, before swipe " << i;
            controler->MoveMower(kDirs[way[i]]);
            ASSERT_NE(m->moveDir, Vec3{}) << "swipe " << i << " was refused";
            for (int f = 0; f < 1200 && (m->moving || m->moveDir != Vec3{}); ++f) Frame();
            Wait(Mower::kShakeTime + 0.05f);
        }
        EXPECT_TRUE(controler->finished);
        EXPECT_EQ(controler->progress, controler->goal);
        EXPECT_EQ(controler->goal, layout.grassNum);
        EXPECT_TRUE(controler->mowingRewardPanel->isOpen());
        EXPECT_EQ(handedBack, 0) << "the reward is still to be claimed";
    }
}

}  // namespace
