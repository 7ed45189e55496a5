// Every shipped packing level read, spawned and solved with its own grids and items, as a
// player would meet it; and the level lists the town and the shell play.
#include <chrono>
#include <cstdio>
#include <set>

#include "packing/level_solver.h"
#include "packing/level_spawner.h"
#include "packing/tutorial_controller.h"
#include "packing_fixture.h"
#include "platform/render/sprite_renderer.h"

namespace packing_test {
namespace {

using namespace Packing;

// Loads the level library for one test and returns it shared, with the loader's message attached
// if it fails. That check only records a failure, because a function returning a value can't use a
// fatal assertion, so each test asserts the pointer again before reading through it. The tests
// then take two routes: one spawns and plays the levels in an engine, the others read only their
// definitions.
std::shared_ptr<const LevelLibrary> Shipped() {
    std::string error;
    auto lib = LevelLibrary::Load(BRINDLE_ASSETS_DIR, error);
    EXPECT_TRUE(lib) << error;
    return lib;
}

class ShippedLevelsTest : public PackingTest {
protected:
    // The spawner is made on the first call and reused, so within one test each level goes through
    // the same spawner, as consecutive levels would. Two frames run before the level is fetched.
    // Take the returned pointer afresh after each call rather than keeping the previous one.
    GameLevel* Spawn(const GameLevelRef& level) {
        if (!spawner) spawner = brindle::Node::Create("Spawner")->AddComponent<LevelSpawner>();
        spawner->SpawnLevel(level);
        Frames(2);
        return spawner->GetSpawnedLevel();
    }
    LevelSpawner* spawner = nullptr;
};

TEST_F(ShippedLevelsTest, EveryLevelIsSolvableWithItsOwnGrids) {
    auto lib = Shipped();
    ASSERT_TRUE(lib);
    ASSERT_GE(lib->levels.size(), 20u);
    MakeCamera();
    std::printf("%-22s %5s %6s %10s %9s\n", "level", "items", "slides", "arranged", "ms");
    for (const GameLevelRef& ref : lib->levels) {
        SCOPED_TRACE(ref->Name());
        GameLevel* level = Spawn(ref);
        ASSERT_NE(level, nullptr);
        // Everything that starts inside found its cells when the level was set up.
        for (Item* item : level->Items())
            if (item->ItemBehaviour() != Item::ItemBehaviours::Default) {
                EXPECT_EQ(item->State, Item::States::OnGrid)
                    << item->node().name() << " has no room at the start";
            }
        // The time is only printed, never checked, so a slow machine can't fail the test.
        const auto start = std::chrono::steady_clock::now();
        LevelSolution solution = LevelSolver::Solve(*level);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        int slides = 0;
        for (auto& s : solution.steps) slides += s.kind == SolutionStep::Kind::Shift ? 1 : 0;
        std::printf("%-22s %5zu %6d %10lld %9.2f\n", ref->Name().c_str(), level->Items().size(), slides,
                    static_cast<long long>(solution.searched), ms);
        // A fatal check inside the loop ends the whole test, so levels after the first unsolvable
        // one are not tried or printed.
        ASSERT_TRUE(solution.solved) << "no way to pack it after " << solution.searched << " arrangements";
        // The search leaves the level as it found it; playing the answer packs every piece.
        for (Item* item : level->Items())
            EXPECT_EQ(item->State, item->ItemBehaviour() == Item::ItemBehaviours::Default
                                       ? Item::States::OnBar
                                       : Item::States::OnGrid);
        // From here the live level is changed: loose pieces leave the bar, so the check that the
        // search left things untouched has to come before this.
        ASSERT_TRUE(LevelSolver::Apply(*level, solution));
        for (Item* item : level->Items()) EXPECT_EQ(item->State, Item::States::OnGrid) << item->node().name();
        // Counts the same area from both sides: grid cells that hold an item, and set cells in the
        // items' masks. A full 2 x 2 piece and a 1 x 2 piece own 6 cells; if one cell hung off the
        // grid, only 5 would be covered.
        int covered = 0, owned = 0;
        for (ItemsGrid* g : level->Grids())
            for (const Cell& c : g->cells()) covered += c.Item ? 1 : 0;
        for (Item* item : level->Items())
            owned += static_cast<int>(std::count(item->CellsMask().begin(), item->CellsMask().end(), true));
        EXPECT_EQ(covered, owned) << "every covered cell of every item lies on a grid";
    }
}

TEST_F(ShippedLevelsTest, EveryContainerFitsBetweenTheBarsOnAPhoneAndATablet) {
    auto lib = Shipped();
    ASSERT_TRUE(lib);
    // The world the puzzle's camera shows on a 9:16 phone (the narrowest it keeps): 13.5 by 24
    // units; the top bar takes 190 of 1920 pixels, the hint under it 190 more on tutorial
    // levels, the items bar the bottom 340, and the skip button stands 180 above it on the right.
    for (const GameLevelRef& ref : lib->levels) {
        SCOPED_TRACE(ref->Name());
        const brindle::Rect body = ref->definition().container.body;
        const float x0 = body.x, x1 = body.xMax();
        // The body is measured in the container's own frame, so only the height needs the offset
        // at which the spawner shows it.
        const float y0 = body.y + LevelSpawner::kShownY, y1 = body.yMax() + LevelSpawner::kShownY;
        // 80 pixels to a world unit.
        const float unit = 1920.0f / 24.0f;
        EXPECT_GE(x0, -6.75f + 0.3f);
        EXPECT_LE(x1, 6.75f - 0.3f);
        // Without a tutorial the limit is 12 - 190 / 80 = 9.625; with one it drops to 12 - 380 /
        // 80 = 7.25.
        const float top = 12 - (ref->definition().tutorial ? 380 : 190) / unit;
        // -12 + 520 / 80 = -5.5.
        const float bottom = -12 + (340 + 180) / unit;
        EXPECT_LE(y1, top) << "under the top bar";
        EXPECT_GE(y0, bottom) << "over the items bar and the skip button";
    }
}

TEST_F(ShippedLevelsTest, TheTownPlaysTwentyLevelsTheFirstTwoTeachingWithTheFinger) {
    auto lib = Shipped();
    ASSERT_TRUE(lib);
    ASSERT_GE(lib->gameLevels.size(), 20u);
    for (size_t i = 0; i < lib->gameLevels.size(); ++i) {
        const bool teaches = lib->gameLevels[i]->definition().tutorial.has_value();
        // Checks both ways: the first two must have a tutorial, and no later level may.
        EXPECT_EQ(teaches, i < 2) << lib->gameLevels[i]->Name();
    }
    const auto& first = *lib->gameLevels[0]->definition().tutorial;
    EXPECT_TRUE(first.showPutItemsTutorialMessage);
    // The put lesson names no item to slide, marked by -1; the shift lesson below needs a real
    // index, from 0 up.
    EXPECT_EQ(first.itemToShift, -1);
    const auto& second = *lib->gameLevels[1]->definition().tutorial;
    EXPECT_TRUE(second.showDragItemsTutorialMessage);
    EXPECT_GE(second.itemToShift, 0);
    // Twenty different levels, each with its own GUID.
    std::set<std::string> names, guids;
    for (const GameLevelRef& l : lib->gameLevels) names.insert(l->Name());
    for (const GameLevelRef& l : lib->levels) {
        EXPECT_TRUE(IsGuid(l->Guid())) << l->Name();
        guids.insert(l->Guid());
    }
    // A set drops repeats, so equal sizes mean no duplicates. Names are compared among the town's
    // levels only, GUIDs across the whole library.
    EXPECT_EQ(names.size(), lib->gameLevels.size());
    EXPECT_EQ(guids.size(), lib->levels.size());
    EXPECT_GT(lib->singleLevels.Levels.size(), 4u);
    EXPECT_FALSE(lib->upgradeSequences.UpgradesSequences.empty());
}

TEST_F(ShippedLevelsTest, TheFinalLevelsAskForMoreThanTheFirst) {
    auto lib = Shipped();
    ASSERT_TRUE(lib);
    // Counts the loose pieces, those the player must bring in from the bar.
    auto pieces = [](const GameLevelRef& l) {
        int n = 0;
        for (const auto& it : l->definition().items)
            n += it.behaviour == Item::ItemBehaviours::Default ? 1 : 0;
        return n;
    };
    // Scores variety from 0 to 4, one point for each feature present however often it occurs. Two
    // grid sizes, a sliding piece and a masked-out cell give 3.
    auto mixed = [](const GameLevelRef& l) {
        std::set<GridsSizes> sizes;
        bool slides = false, statics = false, masks = false;
        for (const auto& g : l->definition().container.grids) {
            sizes.insert(g.size);
            // A mask with no false cell, an empty one included, adds nothing.
            masks |= std::find(g.mask.begin(), g.mask.end(), false) != g.mask.end();
        }
        for (const auto& it : l->definition().items) {
            slides |= it.behaviour == Item::ItemBehaviours::OnGrid;
            statics |= it.behaviour == Item::ItemBehaviours::Static;
        }
        return static_cast<int>(sizes.size() > 1) + slides + statics + masks;
    };
    const auto& g = lib->gameLevels;
    EXPECT_LE(pieces(g[0]), 2);
    // Sums of three levels are compared, so a single late level may have few pieces without
    // failing.
    EXPECT_LT(pieces(g[0]) + pieces(g[1]) + pieces(g[2]), pieces(g[17]) + pieces(g[18]) + pieces(g[19]));
    EXPECT_EQ(mixed(g[0]), 0) << "the first level is one grid of loose pieces";
    EXPECT_GE(mixed(g[19]), 3) << "the last mixes sizes, slides, fixed pieces or built-in cells";
}

}  // namespace
}  // namespace packing_test
