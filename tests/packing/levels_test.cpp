// Level files and lists: what a designer may write and the message for what they may not, the
// GUID rule, the levels manager's loop and the spawner's set-up of a level.
#include <filesystem>
#include <fstream>

#include "grid_fixture.h"
#include "packing/level_spawner.h"
#include "packing/levels_manager.h"
#include "packing/tutorial_controller.h"
#include "platform/render/sprite_renderer.h"
#include "support/temp_dir.h"

namespace packing_test {
namespace {

using namespace Packing;

// The level that the parser, manager and spawner tests start from: a Medium grid with a hole in
// its bottom row, a Small grid above it, two pieces for the bar, a sliding jar and a fixed clock.
// The parser tests edit copies of it by searching for exact pieces of text, so even a changed
// space can break them. The tutorial names items and grids by their index from 0.
const char* kGood = R"({
    "guid": "11111111-2222-4333-8444-555555555555", "title": "Good", "location": "kitchen",
    "container": {"kind": "cupboard", "lids": true, "grids": [
        {"size": "Medium", "columns": 3, "rows": 2, "position": [0, 0], "mask": ["###", "#.#"]},
        {"size": "Small", "columns": 4, "rows": 1, "position": [0, 5]}]},
    "items": [
        {"kind": "pot", "size": "Medium", "shape": ["##"]},
        {"kind": "sofa", "size": "Medium", "shape": ["#.", "##"]},
        {"kind": "jar", "size": "Small", "shape": ["#"], "behaviour": "OnGrid", "grid": 1, "cell": [3, 0]},
        {"kind": "clock", "size": "Small", "shape": ["#"], "behaviour": "Static", "grid": 1, "cell": [0, 0]}],
    "tutorial": {"itemToPut": 0, "itemToShift": 2, "grid": 1, "shiftDirection": [-1, 0],
                 "showDragItemsTutorialMessage": true}
})";

TEST(LevelFileTest, AGoodLevelIsReadWithItsShapesPlacesAndTutorial) {
    std::string error;
    auto def = ParseLevelDefinition(kGood, "levels/good.json", TestLocations(), error);
    ASSERT_TRUE(def) << error;
    EXPECT_EQ(def->name, "good");
    EXPECT_EQ(def->guid, "11111111-2222-4333-8444-555555555555");
    EXPECT_EQ(def->location->DisplayName(), "KITCHEN");
    ASSERT_EQ(def->container.grids.size(), 2u);
    // Rows are written top first; the mask counts from the bottom row.
    EXPECT_EQ(def->container.grids[0].mask, Mask({"###", "#.#"}));
    // The bottom row "#.#" fills indices 0 to 2 and the top row 3 to 5, so the hole is index 1.
    // Read top row first, it would be index 4.
    EXPECT_EQ(def->container.grids[0].mask[1], false);
    EXPECT_EQ(def->items[1].mask, (std::vector<bool>{true, true, true, false}));
    // From the centre of the shape back to the centre of its first cell, in cells: -(2 - 1) / 2 =
    // -0.5 across and 0 up for a shape two wide and one high.
    EXPECT_EQ(def->items[0].offset, (brindle::Vec2{-0.5f, 0}));
    EXPECT_EQ(def->items[2].behaviour, Item::ItemBehaviours::OnGrid);
    EXPECT_EQ(def->items[2].cell, (brindle::Vec2Int{3, 0}));
    ASSERT_TRUE(def->tutorial);
    EXPECT_EQ(def->tutorial->itemToShift, 2);
    EXPECT_EQ(def->tutorial->shiftDirection, (brindle::Vec3{-1, 0, 0}));
    // The container is centred across and stands in the middle of the play area.
    const brindle::Rect body = def->container.body;
    EXPECT_NEAR(body.x + body.w / 2, 0, 1e-4f);
    EXPECT_NEAR(body.y + body.h / 2, kContainerCentreY, 1e-4f);
    // An item that starts on a grid stands with its first cell's centre on that cell's centre.
    const GridDefinition& small = def->container.grids[1];
    const brindle::Vec2 at = def->StartPosition(def->items[2]);
    // Cell (3, 0) has its centre 3.5 sides right of the grid's corner and half a side up. With
    // Small sides of 1.69 that is 5.915 and 0.845. The jar covers one cell, so its node stands
    // right there.
    EXPECT_NEAR(at.x, small.position.x + CellSizes::SmallGridSize * 3.5f, 1e-4f);
    EXPECT_NEAR(at.y, small.position.y + CellSizes::SmallGridSize * 0.5f, 1e-4f);
}

// Each case makes one edit to a copy of kGood and expects the full message, path included, so
// rewording a message means changing its case too.
TEST(LevelFileTest, AMistakeIsReportedWithTheFileAndTheField) {
    struct Case {
        std::string from, to;  // replace in kGood
        std::string message;
    };
    // The indices in the messages count from 0, in file order. One edit can break two rules: the
    // last case puts a new item in front, so the tutorial's itemToShift 2 now points at the sofa,
    // which does not slide. The empty shape is still what is reported, so the items have to be
    // checked before the tutorial.
    const std::vector<Case> cases = {
        {R"("title": "Good",)", "", "missing field title"},
        {R"("location": "kitchen")", R"("location": "garage")", "location 'garage' is not a known room"},
        {R"("kind": "cupboard")", R"("kind": "sofa")", "container.kind 'sofa' has no picture"},
        {R"("kind": "pot")", R"("kind": "piano")", "items[0].kind 'piano' has no picture"},
        {R"("size": "Small", "columns": 4)", R"("size": "Tiny", "columns": 4)",
         "container.grids[1].size must be one of Small, Medium, Big, Fridge1, Fridge2, Fridge3"},
        {R"(["###", "#.#"])", R"(["###", "#.#", "###"])",
         "container.grids[0].mask must be 3 cells wide and 2 rows high"},
        {R"(["#.", "##"])", R"(["#.", "###"])",
         "items[1].shape[1] must be as long as the first row (2 cells)"},
        {R"(["#.", "##"])", R"(["#x", "##"])", "items[1].shape[0] may hold only '#' (a cell) and '.' (none)"},
        {R"("shape": ["##"])", R"("shape": ["#.#"])",
         "items[0].shape: pictures of 'pot' are rectangles; only blocks, sofa and shelf take other shapes"},
        {R"("grid": 1, "cell": [3, 0])", R"("grid": 1, "cell": [4, 0])",
         "items[2].cell puts the item past the edge of its grid"},
        {R"("grid": 1, "cell": [3, 0])", R"("grid": 0, "cell": [0, 0])",
         "items[2].size must be the size of its grid (Medium)"},
        {R"("grid": 1, "cell": [3, 0])", R"("grid": 2, "cell": [3, 0])",
         "items[2].grid must be from 0 to 1, is 2"},
        {R"("behaviour": "Static", )", "", "items[3] starts in the items bar: it takes no grid or cell"},
        {R"("behaviour": "OnGrid", "grid": 1, "cell": [3, 0])", R"("behaviour": "OnGrid")",
         "items[2] starts on a grid: it needs grid and cell"},
        {R"("itemToPut": 0)", R"("itemToPut": 2)",
         "tutorial.itemToPut must be a piece of furniture for the bar (behaviour Default)"},
        {R"("itemToShift": 2)", R"("itemToShift": 3)",
         "tutorial.itemToShift must be an item that slides on its grid (behaviour OnGrid)"},
        {R"("position": [0, 5])", R"("position": [1, 1])", "container.grids[1] overlaps container.grids[0]"},
        {R"("guid": "11111111-2222-4333-8444-555555555555")", R"("guid": "not a guid")",
         "guid must be a GUID (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx)"},
        {R"("title": "Good",)", R"("title": "Good", "colour": 3,)", "unknown field colour"},
        {R"("columns": 3,)", R"("columns": 13,)", "container.grids[0].columns must be from 1 to 12, is 13"},
        {"\"items\": [", "\"items\": [{\"kind\": \"pot\", \"size\": \"Medium\", \"shape\": [\"..\"]},",
         "items[0].shape must cover at least one cell"},
    };
    for (const Case& c : cases) {
        std::string text = kGood;
        const size_t at = text.find(c.from);
        // A piece of text that is no longer in kGood stops the test here, before an unchanged
        // level is parsed and blamed.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        std::string error;
        EXPECT_FALSE(ParseLevelDefinition(text, "levels/bad.json", TestLocations(), error)) << c.message;
        EXPECT_EQ(error, "levels/bad.json: " + c.message);
    }
    std::string error;
    EXPECT_FALSE(ParseLevelDefinition("{\"title\": ", "levels/cut.json", TestLocations(), error));
    EXPECT_EQ(error.rfind("levels/cut.json: not valid JSON", 0), 0u) << error;
    // Furniture for the bar is what a level is played for.
    std::string none = kGood;
    // Both bar pieces have to go for the rule to apply, and the tutorial with them, since its
    // indices would then point at other items.
    none.replace(none.find(R"({"kind": "pot", "size": "Medium", "shape": ["##"]},)"),
                 std::string(R"({"kind": "pot", "size": "Medium", "shape": ["##"]},)").size(), "");
    none.replace(none.find(R"({"kind": "sofa", "size": "Medium", "shape": ["#.", "##"]},)"),
                 std::string(R"({"kind": "sofa", "size": "Medium", "shape": ["#.", "##"]},)").size(), "");
    none.replace(none.find(R"(,
    "tutorial")"),
                 std::string::npos, "}");
    EXPECT_FALSE(ParseLevelDefinition(none, "levels/none.json", TestLocations(), error));
    EXPECT_EQ(
        error,
        "levels/none.json: items must hold at least one piece of furniture for the bar (behaviour Default)");
}

TEST(LevelFileTest, ALevelWithoutAGuidGetsANewOneInItsStandardForm) {
    std::string text = kGood;
    // Takes out the GUID's 36 characters and leaves the field itself in place, so an emptied guid
    // counts as a missing one.
    text.replace(text.find("11111111-2222-4333-8444-555555555555"), 36, "");
    std::string error;
    auto a = ParseLevelDefinition(text, "levels/a.json", TestLocations(), error);
    auto b = ParseLevelDefinition(text, "levels/a.json", TestLocations(), error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_TRUE(IsGuid(a->guid)) << a->guid;
    // In the 8-4-4-4-12 layout, index 14 starts the third group and holds the version, 4 for
    // random GUIDs. Index 19 starts the fourth group and holds the variant, one of 8, 9, a or b.
    EXPECT_EQ(a->guid[14], '4');
    EXPECT_NE(std::string("89ab").find(a->guid[19]), std::string::npos);
    EXPECT_NE(a->guid, b->guid);
    // A level in the scene that lost its GUID gets one too; collecting its parts gives a new one.
    brindle::Engine engine;
    brindle::Node* n = brindle::Node::Create("Level");
    auto* level = n->AddComponent<GameLevel>();
    level->EnsureGuid();
    EXPECT_TRUE(IsGuid(level->Guid()));
    const std::string first = level->Guid();
    // A second call keeps the GUID, so EnsureGuid may be repeated. GetAll below replaces it even
    // when one is set, so a GUID read earlier no longer matches the level.
    level->EnsureGuid();
    EXPECT_EQ(level->Guid(), first);
    brindle::Log::ClearCapture();
    level->GetAll();
    EXPECT_NE(level->Guid(), first);
    EXPECT_TRUE(level->Items().empty());
    bool logged = false;
    for (auto& e : brindle::Log::Captured()) logged |= e.text == "container is not set";
    EXPECT_TRUE(logged);
}

// Gives each test its own copy of the level files, so that a test can spoil a list or a level
// without touching the assets. A test breaks one thing, mostly with Replace, then Error loads the
// whole library and hands back its message.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(std::string(BRINDLE_ASSETS_DIR) + "/packing", dir.path() + "/packing",
                              std::filesystem::copy_options::recursive);
    }
    // Changes the first match and writes the file back. A failed ASSERT leaves this helper but not
    // the calling test, which goes on with the file unchanged and is still marked as failed.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        const std::string path = dir.path() + "/packing/" + file;
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(path) << text;
    }
    std::string Error() {
        std::string error;
        auto lib = LevelLibrary::Load(dir.path(), error);
        // Holds the loader to its contract: no library exactly when there is a message.
        EXPECT_EQ(lib == nullptr, !error.empty());
        return error;
    }
    brindle::testing::TempDir dir;
};

TEST_F(LibraryTest, TheListsAreCheckedAndNameLevelsThatExist) {
    // The untouched copy has to load first, or the error expected below could come from the assets
    // themselves.
    EXPECT_EQ(Error(), "");
    Replace("collections.json", R"("toy_chest", "living_room_shelf", "kitchen_cupboard")",
            R"("living_room_shelf", "kitchen_cupboard")");
    EXPECT_EQ(Error(),
              dir.path() + "/packing/collections.json: gameLevels must have at least 20 entries, has 19");
}

TEST_F(LibraryTest, ALevelNameCannotReachOutsideTheLevelsFolder) {
    // Seen from the levels folder, this name leads to collections.json, a file that exists. The
    // refusal therefore has to come from the rule for names and not from a missing file.
    Replace("collections.json", R"("kitchen_dresser")", R"("../collections")");
    EXPECT_EQ(Error(),
              dir.path() +
                  "/packing/collections.json: singleLevels[20] '../collections' must be a level name of "
                  "lower-case letters, digits and _");
}

TEST_F(LibraryTest, AMissingLevelFileStopsTheLoadNamingIt) {
    std::filesystem::remove(dir.path() + "/packing/levels/kitchen_dresser.json");
    EXPECT_EQ(Error(), dir.path() + "/packing/levels/kitchen_dresser.json: the file is missing");
}

TEST_F(LibraryTest, ABrokenLevelFileStopsTheLoadNamingItAndTheField) {
    Replace("levels/toy_chest.json", R"("title": "Toy chest")", R"("title": 3)");
    EXPECT_EQ(Error(), dir.path() + "/packing/levels/toy_chest.json: title must be a text");
}

TEST_F(LibraryTest, TwoLevelsWithOneGuidAreRefused) {
    Replace("levels/living_room_shelf.json", R"("guid": "0a7d5c3e-91b2-4f60-a8c4-2e5d7b9f1a36")",
            R"("guid": "6f0e2b1c-3d4a-4b5c-8d6e-7f8091a2b3c4")");
    EXPECT_EQ(Error(),
              dir.path() + "/packing/levels/living_room_shelf.json: guid is also the guid of toy_chest");
}

TEST_F(LibraryTest, ALevelNamedTwiceIsReadOnceAndShared) {
    std::string error;
    auto lib = LevelLibrary::Load(dir.path(), error);
    ASSERT_TRUE(lib) << error;
    EXPECT_EQ(lib->gameLevels[0].get(), lib->singleLevels.Levels[0].get());
    EXPECT_EQ(lib->Find("toy_chest").get(), lib->gameLevels[0].get());
    EXPECT_EQ(lib->Find("nothing"), nullptr);
}

// Levels named 1 to n, for the manager's index rules.
std::vector<GameLevelRef> Numbered(int n) {
    std::vector<GameLevelRef> out;
    for (int i = 1; i <= n; ++i) {
        std::string text = kGood;
        out.push_back(LevelFrom(text, "level" + std::to_string(i)));
    }
    return out;
}

// An index inside the set is answered from the set itself. Past its end the answer comes from the
// loop, which leaves out the first four levels, at the index modulo the loop's length: with ten
// levels, 12 mod 6 = 0 gives level5. The index is not reduced by ten first, so index 10 enters the
// loop at its fifth level.
TEST(LevelsManagerTest, TheFirstFourSingleLevelsArePlayedOnceThenTheRestLoop) {
    brindle::Engine engine;
    auto* m = brindle::Node::Create("Manager")->AddComponent<LevelsManager>();
    m->_singleLevelsSet.Levels = Numbered(10);
    m->Initialize();
    EXPECT_EQ(m->singleLevelsLoop().size(), 6u);
    EXPECT_EQ(m->GetSingleLevel(9)->Name(), "level10");
    EXPECT_EQ(m->GetSingleLevel(10)->Name(), "level9") << "10 mod 6 = 4: the loop's fifth entry";
    EXPECT_EQ(m->GetSingleLevel(0)->Name(), "level1");
    EXPECT_EQ(m->GetSingleLevel(12)->Name(), "level5");
    EXPECT_EQ(m->GetSingleLevel(16)->Name(), "level9");
    EXPECT_EQ(m->GetSingleLevel(-1), nullptr);
    // A set too short to loop still answers inside it, and past it with an error and nothing.
    m->_singleLevelsSet.Levels = Numbered(3);
    // The loop is built from the set by this call, so a changed set needs another Initialize. With
    // three levels nothing is left after the first four.
    m->Initialize();
    EXPECT_EQ(m->GetSingleLevel(2)->Name(), "level3");
    brindle::Log::ClearCapture();
    EXPECT_EQ(m->GetSingleLevel(3), nullptr);
    EXPECT_FALSE(brindle::Log::Captured().empty());
}

TEST(LevelsManagerTest, AHousesUpgradeSequenceIsPickedByIndexModuloTheirCount) {
    brindle::Engine engine;
    auto* m = brindle::Node::Create("Manager")->AddComponent<LevelsManager>();
    EXPECT_TRUE(m->GetHouseUpgradeSequence(0).empty());
    auto levels = Numbered(3);
    // Two sequences: the first has one set of levels, the second has two, and its last set holds
    // level3 and then level1.
    m->_houseUpgradesLevelsSequences.UpgradesSequences = {
        {{{{levels[0]}}}},
        {{{{levels[1]}}, {{levels[2], levels[0]}}}},
    };
    EXPECT_EQ(m->GetHouseUpgradeSequence(0).size(), 1u);
    EXPECT_EQ(m->GetHouseUpgradeSequence(3).size(), 2u);
    EXPECT_EQ(m->GetHouseUpgradeSequence(3)[1].Levels[0]->Name(), "level3");
    // In C++ -1 % 2 is -1, so a bare remainder would point before the list. A negative index has
    // to be brought into range, and here -1 picks the second sequence.
    EXPECT_EQ(m->GetHouseUpgradeSequence(-1).size(), 2u);
}

class SpawnerTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        spawner = brindle::Node::Create("Spawner")->AddComponent<LevelSpawner>();
    }
    LevelSpawner* spawner = nullptr;
};

TEST_F(SpawnerTest, ALevelSlidesUpItsFurnitureWaitsAndItsItemsInsidePopInOneAfterAnother) {
    spawner->SpawnLevel(LevelFrom(kGood));
    GameLevel* level = spawner->GetSpawnedLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(spawner->spawnedLevels(), 1);
    EXPECT_FLOAT_EQ(level->node().transform().localPosition().y, LevelSpawner::kHiddenY);
    const auto items = level->Items();
    // Items keep the order of the level file: 0 and 1 are for the bar, 2 slides and 3 is fixed.
    // The bar's furniture waits switched off, while the jar inside waits at scale 0.
    EXPECT_FALSE(items[0]->node().activeSelf());
    EXPECT_EQ(items[0]->State, Item::States::OnBar);
    EXPECT_EQ(items[2]->State, Item::States::OnGrid);
    EXPECT_EQ(items[3]->State, Item::States::OnGrid);
    EXPECT_EQ(items[2]->transform().localScale().x, 0) << "waiting to pop in";
    EXPECT_EQ(items[2]->sharedMaterial(), spawner->_onGridMaterial);
    EXPECT_EQ(items[3]->sharedMaterial(), nullptr) << "fixed items keep their own";
    // The medium grid does not take small items: logged as the put's rule says.
    bool mismatch = false;
    // Spawning offers a Small item to the Medium grid as well, so this message is a normal part of
    // setting up a level with mixed grids and does not mean that the item was lost.
    for (auto& e : brindle::Log::Captured())
        mismatch |= e.text == "Item grid size doesn't match grid size of this grid.";
    EXPECT_TRUE(mismatch);
    Frame();
    Seconds(0.3f);
    // Counting the sounds shows the stagger: one by 0.3 s, two by 0.4 s. By 0.6 s both items are
    // full size and the level has finished its slide.
    EXPECT_EQ(log.Count(PackingSound::ItemPop), 1) << "the first pop-in after 0.3 s";
    Seconds(0.1f);
    EXPECT_EQ(log.Count(PackingSound::ItemPop), 2) << "the next 0.1 s later";
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(items[2]->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(items[3]->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(level->node().transform().localPosition().y, LevelSpawner::kShownY);

    spawner->SetOnGridItemsColorT(0);
    EXPECT_EQ(items[2]->SpriteRenderer()->color, brindle::Color::White());
    spawner->SetOnGridItemsColorT(1);
    EXPECT_EQ(items[2]->SpriteRenderer()->color, SpriteMaterial::kColorChangeTint);
}

TEST_F(SpawnerTest, AnotherLevelReplacesTheFirstHidingSlidesItAwayAndDespawningForgetsIt) {
    spawner->SpawnLevel(LevelFrom(kGood));
    GameLevel* first = spawner->GetSpawnedLevel();
    // Turns false once the level is destroyed, which the raw pointer cannot show. After the second
    // spawn that pointer serves as an address to compare and must not be followed.
    brindle::Ref<GameLevel> firstRef(first);
    Seconds(1);
    spawner->SpawnLevel(LevelFrom(kGood));
    EXPECT_EQ(spawner->spawnedLevels(), 2);
    EXPECT_NE(spawner->GetSpawnedLevel(), first);
    Frame();
    EXPECT_FALSE(firstRef) << "destroyed";
    Seconds(1.5f);
    TutorialController* tutorial = spawner->GetSpawnedLevel()->Tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->fingerShown());
    spawner->HideLevel();
    // Hiding stops the tutorial at once, while the level needs time to slide away and still exists
    // afterwards. DeSpawnLevel is the step that lets go of it.
    EXPECT_FALSE(tutorial->enabled());
    EXPECT_FALSE(tutorial->fingerShown());
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(spawner->GetSpawnedLevel()->node().transform().localPosition().y, LevelSpawner::kHiddenY);
    spawner->DeSpawnLevel();
    EXPECT_EQ(spawner->GetSpawnedLevel(), nullptr);
}

}  // namespace
}  // namespace packing_test
