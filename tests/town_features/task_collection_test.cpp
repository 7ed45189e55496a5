// Task templates as data: the goal each stage gives each type, the description built from the
// authored wording, the lookups by type and stage, the checks on tasks.json, and the wording
// translated into every language the town offers.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/text/localization.h"
#include "town/panels/language_panel.h"
#include "town_features/single_task_panel.h"
#include "town_features/task.h"
#include "town_features/task_collection.h"

namespace {

using T = TaskType;

// Checks task templates as data, without running a town. A template holds a type and its wording;
// setting it up for a stage fills in the goal and the finished description, and a collection deals
// copies of the three templates of a stage. The tests follow that path from the goal and the text
// through the lookups and the parser's error messages to the translated row. Goals drawn at random
// need an engine, so the tests that can reach one create it first.
Task Template(T type, std::string description = "WORDS") {
    Task t;
    t.type = type;
    t.description = std::move(description);
    return t;
}

TEST(TaskGoal, EachStageGivesItsGoals) {
    // Plain houses and gardens past stage 4 are missing from the table because their goals are
    // drawn at random. They have a test of their own below.
    struct Case {
        int32_t level;
        T type;
        int32_t goal;
    };
    // The first four stages are fixed: stage 3 asks two houses and one of everything else,
    // stage 4 two gardens and one of everything else.
    const Case cases[] = {
        {1, T::buildHouse, 1},        {1, T::buildArea, 1},        {1, T::upgradeAnything3, 1},
        {2, T::buildArea, 1},         {2, T::buildHouse, 2},       {2, T::upgradeArea2, 2},
        {2, T::buildPremiumArea, 2},  {3, T::buildHouse, 2},       {3, T::buildArea, 1},
        {3, T::upgradeHouse2, 1},     {3, T::upgradeAnything2, 1}, {3, T::buildPremiumHouse, 1},
        {4, T::buildArea, 2},         {4, T::buildHouse, 1},       {4, T::upgradeArea3, 1},
        {4, T::buildPremiumArea, 1},  {7, T::upgradeHouse2, 5},    {7, T::upgradeAnything3, 5},
        {7, T::buildPremiumHouse, 5}, {9, T::upgradeArea2, 7},
    };
    // For the later stages listed here the goal is the stage less two: 5 at stage 7 and 7 at stage
    // 9.
    for (const Case& c : cases) {
        Task t = Template(c.type);
        // The second argument is the number of citizens a population task would ask for. 99 is no
        // goal in the table, so a type that took it by mistake would fail.
        t.Setup(c.level, 99);
        EXPECT_EQ(t.num, c.goal) << TaskTypeName(c.type) << " at stage " << c.level;
    }
}

TEST(TaskGoal, LaterBuildingGoalsVaryBetweenOneAndThreeBelowTheStage) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    for (T type : {T::buildHouse, T::buildArea}) {
        std::set<int32_t> seen;
        // Fixed seeds give the same draws on every run, and 60 of them leave room for each of the
        // three possible goals to turn up.
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            brindle::Random::Seed(seed);
            Task t = Template(type);
            t.Setup(7, 99);
            seen.insert(t.num);
        }
        // At stage 7 the goal runs from 7 - 3 = 4 to 7 - 1 = 6. Comparing whole sets fails both on
        // a goal outside that range and on one that is never drawn.
        EXPECT_EQ(seen, (std::set<int32_t>{4, 5, 6})) << TaskTypeName(type);
    }
}

TEST(TaskGoal, PopulationAsksTheNextBiomesCitizensAndStageZeroChangesNothing) {
    for (int32_t level : {1, 3, 8}) {
        Task t = Template(T::population, "TOTAL");
        t.Setup(level, 37);
        // The goal is the number passed in, whichever of the three stages asks.
        EXPECT_EQ(t.num, 37);
        EXPECT_EQ(t.desc, "TOTAL 37 <sprite=2>");
    }
    Task t = Template(T::buildHouse, "BUILD");
    // The goal and the text are filled in by hand, so that any change made by the calls below
    // would show.
    t.num = 4;
    t.desc = "as it was";
    // Stages start at 1. For 0 and below, Setup returns with the task as it was.
    t.Setup(0, 10);
    t.Setup(-2, 10);
    EXPECT_EQ(t.num, 4);
    EXPECT_EQ(t.desc, "as it was");
}

TEST(TaskDescription, EachTypeWritesItsGoalAndIcons) {
    struct Case {
        T type;
        const char* expected;
    };
    const Case cases[] = {
        {T::buildHouse, "W 3 <sprite=14>"},
        {T::buildArea, "W 3 <sprite=13>"},
        {T::upgradeHouse2, "W 3 <sprite=14> to lvl 2 <sprite=1>"},
        {T::upgradeHouse3, "W 3 <sprite=14> to lvl 3 <sprite=0>"},
        {T::upgradeArea2, "W 3 <sprite=13> to lvl 2 <sprite=1>"},
        {T::upgradeArea3, "W 3 <sprite=13> to lvl 3 <sprite=0>"},
        {T::population, "W 3 <sprite=2>"},
        {T::upgradeAnything2, "3 W <sprite=1>"},
        {T::upgradeAnything3, "3 W <sprite=0>"},
        {T::buildPremiumHouse, "W 3 <sprite=14> <sprite=4> OR <sprite=15>"},
        {T::buildPremiumArea, "W 3 <sprite=13> <sprite=4> OR <sprite=15>"},
    };
    // The number follows the wording for most types but comes before it for the two that count any
    // upgrade, as in "3 W". The premium types also name the alternative after OR.
    for (const Case& c : cases) EXPECT_EQ(Template(c.type, "W").GetDescription(c.type, 3), c.expected);
}

TEST(TaskCollectionLookups, ListsByStageAndDescriptionsByType) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    TaskCollection c;
    c.allTasks = {Template(T::buildHouse, "FIRST"), Template(T::buildHouse, "SECOND"),
                  Template(T::population, "P")};
    c.level1 = {Template(T::buildHouse), Template(T::buildArea), Template(T::buildArea)};
    c.level4 = {Template(T::buildArea), Template(T::buildHouse), Template(T::upgradeHouse3)};
    c.level5 = {Template(T::buildHouse), Template(T::upgradeAnything2), Template(T::population)};

    // Two templates share this type, and the earlier one in the list gives the wording.
    EXPECT_EQ(c.GetTaskDesc(T::buildHouse, 0, 2), "FIRST 2 <sprite=14>") << "the first template of the type";
    EXPECT_EQ(c.GetTaskDesc(T::upgradeArea3, 0, 2), std::nullopt) << "no template, no text";

    EXPECT_TRUE(c.GetTasks(0, 10).empty());
    EXPECT_TRUE(c.GetTasks(-1, 10).empty());
    // Stage 4 deals its own list in its order: two gardens first, then one house.
    auto four = c.GetTasks(4, 10);
    ASSERT_EQ(four.size(), 3u);
    EXPECT_EQ(four[0].num, 2);
    EXPECT_EQ(four[1].num, 1);
    // Stage 5 and the stages after it share the level5 list, and only the goals grow: 3, 4 and 10
    // upgrades here. The first task is a plain house with a random goal, so its number is not
    // checked.
    for (int32_t level : {5, 6, 12}) {
        auto later = c.GetTasks(level, 10);
        ASSERT_EQ(later.size(), 3u) << level;
        EXPECT_EQ(later[1].type, T::upgradeAnything2);
        EXPECT_EQ(later[1].num, level - 2);
        EXPECT_EQ(later[2].num, 10);
    }
    // Dealing gives copies: the templates keep no goal, and a type listed twice is its own task.
    auto one = c.GetTasks(1, 10);
    one[1].num = 9;
    // Entries 1 and 2 are both gardens. Changing one must not reach the other, nor the template it
    // came from.
    EXPECT_EQ(one[2].num, 1);
    EXPECT_EQ(c.level1[1].num, 0);
}

TEST(TaskCollectionFile, TheShippedTasksLoadAndCoverEveryStage) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    std::string error;
    auto c = TaskCollection::Load(TaskCollection::DefaultPath(), error);
    ASSERT_TRUE(c) << error;
    // A set counts distinct types, so a second wording for one type cannot hide that another type
    // has none.
    std::set<T> described;
    for (const Task& t : c->allTasks) described.insert(t.type);
    EXPECT_EQ(described.size(), static_cast<size_t>(kTaskTypeCount)) << "every type has a wording";
    // There are five lists, so stage 6 also shows that the last one is used again.
    for (int32_t level = 1; level <= 6; ++level) {
        auto tasks = c->GetTasks(level, 20);
        ASSERT_EQ(tasks.size(), 3u) << "stage " << level;
        for (const Task& t : tasks) {
            EXPECT_GT(t.num, 0) << "stage " << level << " " << TaskTypeName(t.type);
            EXPECT_FALSE(t.desc.empty());
        }
    }
    // The first stage is the tutorial's: the first house, its upgrade and the first garden.
    auto first = c->GetTasks(1, 20);
    // The order matters as well as the contents, because the town shows the tasks in the order
    // they are dealt.
    EXPECT_EQ(first[0].type, T::buildHouse);
    EXPECT_EQ(first[1].type, T::upgradeHouse2);
    EXPECT_EQ(first[2].type, T::buildArea);
}

TEST(TaskCollectionFile, AProblemNamesTheFileAndTheField) {
    const std::string task = R"({"type": "buildHouse", "description": "BUILD"})";
    const std::string three = "[" + task + "," + task + "," + task + "]";
    // Builds a whole document in which level3 or allTasks can be replaced while the other lists
    // stay valid. A message can then come only from the part that a case swapped.
    auto doc = [&](const std::string& level3, const std::string& all = "") {
        return "{\"allTasks\": " + (all.empty() ? "[" + task + "]" : all) + ", \"level1\": " + three +
               ", \"level2\": " + three + ", \"level3\": " + level3 + ", \"level4\": " + three +
               ", \"level5\": " + three + "}";
    };
    std::string error;
    // The unchanged document has to parse first. Otherwise the cases below could fail for a reason
    // they do not name.
    ASSERT_TRUE(TaskCollection::Parse(doc(three), "tasks.json", error)) << error;

    struct Case {
        std::string text;
        const char* message;
    };
    // A number too large for a double, such as 1e400, is reported as invalid JSON and does not
    // escape as an exception. The population case fails because allTasks here describes houses
    // alone: a listed type needs a wording there too.
    const Case cases[] = {
        {"{ not json", "tasks.json: is not valid JSON"},
        {R"({"allTasks": [1e400]})", "tasks.json: is not valid JSON ([json.exception.out_of_range"},
        {"[1, 2]", "tasks.json: the file must hold an object"},
        {doc("[" + task + "," + task + "]"), "tasks.json: level3 must have exactly 3 tasks, has 2"},
        {doc(R"([{"type": "buildHose", "description": "BUILD"},)" + task + "," + task + "]"),
         "tasks.json: level3[0].type 'buildHose' is not a task type"},
        {doc("[" + task + R"(, {"type": "buildArea", "description": "MAKE"},)" + task + "]"),
         "tasks.json: level3[1].description must contain \"BUILD\""},
        {doc("[" + task + "," + task + R"(, {"type": "population", "description": "TOTAL"}])"),
         "tasks.json: level3[2].type 'population' has no wording in allTasks"},
        {doc(three, R"([{"type": "upgradeAnything2", "description": "UPGRADES"}])"),
         "tasks.json: allTasks[0].description must contain \"TOTAL UPGRADES\""},
        {"{\"allTasks\": [" + task + "], \"level1\": " + three + "}", "tasks.json: level2 is missing"},
        {doc(R"([{"type": "buildHouse"},)" + task + "," + task + "]"),
         "tasks.json: level3[0].description must be a text"},
    };
    for (const Case& c : cases) {
        // Without this, a message left by the previous case could satisfy the check.
        error.clear();
        EXPECT_FALSE(TaskCollection::Parse(c.text, "tasks.json", error)) << c.message;
        // Only the beginning is compared, since the JSON library may add its own detail after it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
    error.clear();
    // Load reports a file it cannot open by its full path, and here the whole message is compared.
    EXPECT_FALSE(TaskCollection::Load("/nonexistent/tasks.json", error));
    EXPECT_EQ(error, "/nonexistent/tasks.json: cannot be read");
}

// The framework builds a new fixture for each test, so the engine is new as well and no test has
// to put the language back.
class TaskTranslationTest : public ::testing::Test {
protected:
    brindle::Engine engine;  // whose texts start in English
};

TEST_F(TaskTranslationTest, EachTypeReplacesItsOwnWords) {
    auto& loc = brindle::Localization::Instance();
    ASSERT_TRUE(loc.SetLanguage("Russian"));
    struct Case {
        T type;
        const char* text;
        const char* expected;
    };
    // "TOTAL UPGRADES" is translated as one phrase, whose Russian word order is the reverse of the
    // English. OR is replaced in a premium task but left alone in a plain garden one.
    const Case cases[] = {
        {T::buildHouse, "BUILD 2 <sprite=14>", "СТРОИТЬ 2 <sprite=14>"},
        {T::buildPremiumArea, "BUILD 1 <sprite=13> <sprite=4> OR <sprite=15>",
         "СТРОИТЬ 1 <sprite=13> <sprite=4> ИЛИ <sprite=15>"},
        {T::buildArea, "BUILD 1 <sprite=13> OR", "СТРОИТЬ 1 <sprite=13> OR"},
        {T::population, "TOTAL 50 <sprite=2>", "ВСЕГО 50 <sprite=2>"},
        {T::upgradeAnything2, "3 TOTAL UPGRADES <sprite=1>", "3 УЛУЧШЕНИЙ ВСЕГО <sprite=1>"},
        {T::upgradeArea3, "UPGRADE 1 <sprite=13> to lvl 3 <sprite=0>",
         "УЛУЧШИТЬ 1 <sprite=13> до ур. 3 <sprite=0>"},
        // A type translates only its own words.
        {T::population, "BUILD 2", "BUILD 2"},
    };
    for (const Case& c : cases) EXPECT_EQ(SingleTaskPanel::Translate(c.text, c.type), c.expected);
    ASSERT_TRUE(loc.SetLanguage("English"));
    // English has to give the text back unchanged, including the small "to lvl", although the key
    // checked below is written "To lvl".
    EXPECT_EQ(SingleTaskPanel::Translate("UPGRADE 1 <sprite=14> to lvl 2 <sprite=1>", T::upgradeHouse2),
              "UPGRADE 1 <sprite=14> to lvl 2 <sprite=1>");
}

TEST_F(TaskTranslationTest, EveryWordOfTheTasksIsTranslatedInEveryLanguage) {
    auto& loc = brindle::Localization::Instance();
    // Takes the languages from the town's own list, so one added there is checked here without a
    // change to this test.
    for (const char* language : LanguagePanel::kLanguages) {
        ASSERT_TRUE(loc.SetLanguage(language));
        // A missing key would leave an English word in the middle of a translated row.
        for (const char* key :
             {"BUILD", "OR", "TOTAL", "TOTAL UPGRADES", "UPGRADES", "To lvl", "COLLECT", "TASKS"})
            EXPECT_TRUE(loc.HasTranslation(key)) << language << ": " << key;
    }
}

}  // namespace
