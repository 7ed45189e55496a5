/*
 * Checks a registry that maps slash-separated paths to level factories and prefabs, and a manager
 * that turns what lies under one folder into a list of levels ordered by index. Tests that
 * register entries do so before they construct the manager, then judge it by the order of its
 * indices and by its lookups. Asset levels are plain objects and need no engine. Template levels
 * live on nodes, so their tests run in a fixture that owns an engine, and they share one global
 * wake counter that has to be zeroed before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/prefab.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "toolkit/levels_system/level_asset_base.h"
#include "toolkit/levels_system/level_registry.h"
#include "toolkit/levels_system/level_template_base.h"
#include "toolkit/levels_system/levels_manager.h"

using namespace VAdiva::Modules::LevelsSystem;

namespace {

class PuzzleLevel : public LevelAssetBase {
public:
    using LevelAssetBase::LevelAssetBase;
    std::string_view FullTypeName() const override { return "Test.PuzzleLevel"; }
};
class BonusLevel : public LevelAssetBase {
public:
    using LevelAssetBase::LevelAssetBase;
    std::string_view FullTypeName() const override { return "Test.BonusLevel"; }
};

// Global because the components are created deep inside prefab builders, where a test has no
// instance at hand to count on.
int g_templateAwakes = 0;
class MapLevel : public LevelTemplateBase {
public:
    void Awake() override { ++g_templateAwakes; }
};

// The lambda copies the pointer, not the characters, so name must outlive the factory. String
// literals do.
LevelRegistry::AssetFactory Puzzle(const char* name, int index) {
    return [=] { return std::make_shared<PuzzleLevel>(name, index); };
}

// Builds the node under the parent the caller hands in, which lets the caller decide whether the
// copy can wake. The name pointer is kept as in Puzzle, so pass literals.
brindle::PrefabRef MapTemplate(const char* name, int index) {
    return brindle::MakePrefab(name, [=](brindle::Node* parent) {
        brindle::Node* n = brindle::Node::Create(name, parent);
        n->AddComponent<MapLevel>()->_index = index;
        return n;
    });
}

// Keeps the manager's own order, so one comparison checks both which levels were taken and how
// they were sorted.
std::vector<int> Indices(const LevelsManager& m) {
    std::vector<int> out;
    for (ILevel* l : m.Levels()) out.push_back(l->Index());
    return out;
}

TEST(LevelRegistry, FoldersTakeInWhatIsBelowThemOnly) {
    LevelRegistry r;
    EXPECT_TRUE(r.RegisterAsset("Levels/A", Puzzle("a", 0)));
    // The outer slashes are dropped on registration: the lookups below expect "Levels/Sub/B".
    EXPECT_TRUE(r.RegisterAsset("/Levels/Sub/B/", Puzzle("b", 1)));
    // Shares its first letters with "Levels" but lies outside that folder, so a bare prefix
    // comparison would list it by mistake.
    EXPECT_TRUE(r.RegisterAsset("LevelsExtra/C", Puzzle("c", 2)));
    EXPECT_TRUE(r.RegisterAsset("Other", Puzzle("d", 3)));
    struct Case {
        const char* folder;
        std::vector<std::string> paths;
    };
    // A match has to end at a slash or at the end of the path: "Levels/A" finds the entry of that
    // very name, while "Lev" finds nothing. The empty folder takes in the whole registry.
    for (const Case& c :
         {Case{"Levels", {"Levels/A", "Levels/Sub/B"}}, Case{"Levels/", {"Levels/A", "Levels/Sub/B"}},
          Case{"Levels/Sub", {"Levels/Sub/B"}}, Case{"Levels/A", {"Levels/A"}}, Case{"Lev", {}},
          Case{"", {"Levels/A", "Levels/Sub/B", "LevelsExtra/C", "Other"}}}) {
        std::vector<std::string> got;
        for (auto* res : r.ResourcesUnder(c.folder)) got.push_back(res->path);
        EXPECT_EQ(got, c.paths) << c.folder;
    }
}

TEST(LevelRegistry, RefusesEmptyEntriesAndReplacesByPath) {
    // Messages captured from earlier tests would otherwise add to the count of 4 below.
    brindle::Log::ClearCapture();
    LevelRegistry r;
    EXPECT_FALSE(r.RegisterAsset("", Puzzle("a", 0)));
    // Nothing is left once the slashes are trimmed, so this is refused just like the empty path.
    EXPECT_FALSE(r.RegisterAsset("///", Puzzle("a", 0)));
    EXPECT_FALSE(r.RegisterAsset("Levels/A", nullptr));
    EXPECT_FALSE(r.RegisterTemplate("Levels/T", nullptr));
    EXPECT_EQ(r.size(), 0u);
    EXPECT_EQ(brindle::Log::Count("Level resource not registered"), 4);
    r.RegisterAsset("Levels/A", Puzzle("a", 0));
    // Trims to the same path as the line above, so it replaces that entry: the size stays 1 and
    // the manager sees index 5, not 0.
    r.RegisterAsset("Levels/A/", Puzzle("a2", 5));
    EXPECT_EQ(r.size(), 1u);
    LevelsManager m("Levels", r);
    EXPECT_EQ(Indices(m), std::vector<int>{5});
    EXPECT_TRUE(r.Unregister("Levels/A"));
    EXPECT_FALSE(r.Unregister("Levels/A"));
}

TEST(LevelsManager, AssetLevelsSortedByIndexWithLookups) {
    LevelRegistry r;
    // Registered out of index order, so the sorted result cannot come from registration order.
    r.RegisterAsset("Levels/c", Puzzle("third", 2));
    r.RegisterAsset("Levels/a", Puzzle("first", 0));
    r.RegisterAsset("Levels/b", [] { return std::make_shared<BonusLevel>("bonus", 1); });
    r.RegisterAsset("Levels/z", [] { return std::shared_ptr<ILevel>(); });  // not a level
    // Index 3 exists only outside the folder, which is why GetLevelByIndex(3) must give null
    // below.
    r.RegisterAsset("Elsewhere/x", Puzzle("elsewhere", 3));
    LevelsManager m("Levels", r);
    EXPECT_EQ(Indices(m), (std::vector<int>{0, 1, 2}));

    ILevel* first = m.GetLevelByIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dynamic_cast<PuzzleLevel*>(first)->name(), "first");
    // Number counts from one: index 0 gives 1.
    EXPECT_EQ(dynamic_cast<PuzzleLevel*>(first)->Number(), 1);
    EXPECT_EQ(m.GetLevelByIndex(3), nullptr);
    EXPECT_EQ(m.GetLevelByIndex(-1), nullptr);

    // The typed lookup finds the level by index and also requires the type to fit, giving null on
    // a mismatch.
    EXPECT_NE(m.GetLevelByIndex<BonusLevel>(1), nullptr);
    EXPECT_EQ(m.GetLevelByIndex<PuzzleLevel>(1), nullptr) << "index 1 is a bonus level, not a puzzle";

    EXPECT_EQ(m.GetNextLevel(first), m.GetLevelByIndex(1));
    EXPECT_EQ(m.GetNextLevel(m.GetLevelByIndex(2)), nullptr);
    EXPECT_EQ(m.GetNextLevel(nullptr), nullptr);
}

TEST(LevelsManager, SameIndexKeepsPathOrderAndFirstOneWins) {
    LevelRegistry r;
    // Registered before "L/a" with the same index 4, yet "a" must win: ties are settled by path,
    // not by registration order.
    r.RegisterAsset("L/b", Puzzle("b", 4));
    r.RegisterAsset("L/a", Puzzle("a", 4));
    LevelsManager m("L", r);
    EXPECT_EQ(dynamic_cast<PuzzleLevel*>(m.GetLevelByIndex(4))->name(), "a");
}

TEST(LevelsManager, EmptyFolderGivesNoLevels) {
    LevelRegistry r;
    LevelsManager m("Nothing", r);
    EXPECT_TRUE(m.Levels().empty());
    EXPECT_EQ(m.GetLevelByIndex(0), nullptr);
}

// Locals of a test body are destroyed before the fixture's members, so managers release their
// template nodes while the engine still exists.
class LevelTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { g_templateAwakes = 0; }
    brindle::Engine engine;
    void Frame() { engine.Step(1.0f / 60); }
};

TEST_F(LevelTemplatesTest, TemplateLevelsJoinAssetsButNeverWake) {
    LevelRegistry r;
    r.RegisterTemplate("Maps/m2", MapTemplate("map two", 2));
    r.RegisterTemplate("Maps/m0", MapTemplate("map zero", 0));
    r.RegisterAsset("Maps/p1", Puzzle("puzzle one", 1));
    r.RegisterTemplate("Maps/plain", brindle::MakePrefab("plain", [](brindle::Node* parent) {
                           return brindle::Node::Create("plain", parent);  // carries no level
                       }));
    auto m = std::make_unique<LevelsManager>("Maps", r);
    EXPECT_EQ(Indices(*m), (std::vector<int>{0, 1, 2}));
    auto* map0 = m->GetLevelByIndex<MapLevel>(0);
    ASSERT_NE(map0, nullptr);
    EXPECT_EQ(map0->Number(), 1);
    EXPECT_FALSE(map0->node().activeInHierarchy());
    EXPECT_EQ(g_templateAwakes, 0);
    // Waking might also be put off until the next frame, so the count is checked again after one.
    Frame();
    EXPECT_EQ(g_templateAwakes, 0);
    // The true argument brings in inactive objects. Both templates are asleep, so the later check
    // for none left would prove nothing without it.
    EXPECT_EQ(brindle::FindObjectsOfType<MapLevel>(true).size(), 2u);

    // Kept across a scene change, released with the manager.
    EXPECT_EQ(map0->node().scene(), &engine.scenes().dontDestroyOnLoadScene());
    // The nodes go with the manager, so map0 must not be used from here on.
    m.reset();
    Frame();
    EXPECT_TRUE(brindle::FindObjectsOfType<MapLevel>(true).empty());
}

TEST_F(LevelTemplatesTest, BuilderThatIgnoresItsParentStillStaysAsleep) {
    LevelRegistry r;
    r.RegisterTemplate("Maps/rogue", brindle::MakePrefab("rogue", [](brindle::Node*) {
                           // Created without the parent it was offered, so its place in the tree
                           // cannot be what keeps it asleep. The manager has to see to that
                           // itself.
                           brindle::Node* n = brindle::Node::Create("rogue");
                           n->AddComponent<MapLevel>()->_index = 7;
                           return n;
                       }));
    LevelsManager m("Maps", r);
    auto* level = m.GetLevelByIndex<MapLevel>(7);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->node().activeInHierarchy());
    EXPECT_EQ(g_templateAwakes, 0);
}

TEST_F(LevelTemplatesTest, TemplateDestroyedByOthersDropsOutInsteadOfDangling) {
    LevelRegistry r;
    r.RegisterTemplate("Maps/m0", MapTemplate("m0", 0));
    r.RegisterTemplate("Maps/m1", MapTemplate("m1", 1));
    LevelsManager m("Maps", r);
    // Destroys the node without telling the manager, which must then leave the level out of its
    // list and lookups.
    brindle::Node::Destroy(&m.GetLevelByIndex<MapLevel>(0)->node());
    Frame();
    EXPECT_EQ(Indices(m), std::vector<int>{1});
    EXPECT_EQ(m.GetLevelByIndex(0), nullptr);
}

TEST(LevelRegistryPackaged, IsOneSharedRegistry) {
    LevelRegistry& a = LevelRegistry::Packaged();
    ASSERT_TRUE(a.RegisterAsset("ToolkitTest/Packaged/One", Puzzle("one", 0)));
    // Without a registry argument the manager reads the packaged one.
    LevelsManager m("ToolkitTest/Packaged");
    EXPECT_EQ(Indices(m), std::vector<int>{0});
    // The packaged registry outlives this test, so the entry is taken out again. This also shows
    // that a second Packaged() call reaches the same registry.
    EXPECT_TRUE(LevelRegistry::Packaged().Unregister("ToolkitTest/Packaged/One"));
}

}  // namespace
