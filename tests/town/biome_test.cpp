// The town's biomes: the sections generated above the three of the scene (their kinds, their
// decorations, how they are dressed and mirrored), what the record keeps of them and how the
// town is rebuilt from it, the lock sign that opens the next biome and what an unlock sets off.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefab.h"
#include "platform/engine/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/preference_store.h"
#include "platform/text/localization.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "plover/plover.h"
#include "plover/plover_ads_manager.h"
#include "plover/plover_settings.h"
#include "services/play_services.h"
#include "town/art/town_art.h"
#include "town/biome_generator.h"
#include "town/biome_type.h"
#include "town/camera_mover.h"
#include "town/generated_biome.h"
#include "town/town_settings.h"
#include "town_features/task_collection.h"
#include "town_features/tasks_fixture.h"

using brindle::Format;
using brindle::Node;
using brindle::SpriteRenderer;
using tasks_test::StoredTask;
using T = TaskType;

namespace {

constexpr float kSection = 10.7f;
using Env = std::array<int32_t, 4>;

// What a section shows, to compare one start with the next.
struct SectionLook {
    const BiomeType* kind = nullptr;
    int32_t index = 0;
    float y = 0;
    std::array<std::string, 4> decorations;  // picture of each spawn point's decoration
    std::array<float, 4> decorationX{};

    bool operator==(const SectionLook&) const = default;
};

class BiomeTest : public tasks_test::TasksTest {
protected:
    // A finished player's record with `open` biomes; the sections above the third as given.
    GameData WithBiomes(int32_t open, std::map<int32_t, int32_t> kinds = {},
                        std::vector<Env> envs = {}) const {
        // A usable task set, so that the start deals nothing and saves nothing of its own.
        GameData d = WithTasks({StoredTask{T::buildHouse, 3, 0, 0}, StoredTask{T::buildArea, 2, 0, 0},
                                StoredTask{T::upgradeHouse2, 1, 0, 0}});
        d.biomesUnlocked = open;
        d.generatedBiomes = std::move(kinds);
        d.biomeEnv = std::move(envs);
        return d;
    }
    // Three tasks completed and collected: the lock is ready to open the next biome.
    GameData ReadyToUnlock(GameData d) const {
        d.task1Type = static_cast<int32_t>(T::buildHouse);
        d.task2Type = static_cast<int32_t>(T::buildArea);
        d.task3Type = static_cast<int32_t>(T::upgradeHouse2);
        d.task1Data = d.task2Data = d.task3Data = {1, 1, 1};
        return d;
    }

    Biome* Section(int32_t number) { return gc->biomes[static_cast<size_t>(number - 1)].get(); }
    GeneratedBiome* Dressing(int32_t number) { return Section(number)->GetComponent<GeneratedBiome>(); }
    BiomeGenerator* generator() { return gc->biomeGenerator.get(); }

    static std::string PictureOf(const SpriteRenderer* sr) {
        return sr && sr->sprite ? sr->sprite->name : std::string("<none>");
    }
    static std::string PictureOf(const Node* n) {
        return n ? PictureOf(n->GetComponent<SpriteRenderer>()) : std::string("<none>");
    }
    SectionLook Look(int32_t number) {
        Biome* b = Section(number);
        SectionLook l;
        l.kind = b->biomeType;
        l.index = b->biomeIndex;
        l.y = b->transform().position().y;
        const auto& decorations = Dressing(number)->decorations();
        for (size_t i = 0; i < decorations.size(); ++i) {
            const Node* d = decorations[i].get();
            l.decorations[i] = PictureOf(d);
            l.decorationX[i] = d ? d->transform().localPosition().x : NAN;
        }
        return l;
    }
    // The decoration the design puts at spawn point `i` of a section of that kind and number.
    static std::string DecorationPicture(const BiomeType& kind, int32_t number, size_t i, int32_t choice) {
        const bool odd = number % 2 != 0;
        const bool own = i % 2 == 0;
        return Format("biome/{0}/deco/{1}/{2}", kind.key(), own == odd ? "odd" : "even", choice);
    }
    static bool ValidEnv(const Env& e) {
        for (int32_t v : e)
            if (v < 0 || v > 2) return false;
        return e[0] != e[2] && e[1] != e[3];
    }

    // The kinds of every section from the bottom.
    std::vector<const BiomeType*> Kinds() {
        std::vector<const BiomeType*> out;
        for (auto& b : gc->biomes) out.push_back(b->biomeType);
        return out;
    }
    // The stored record agrees with the sections standing: a kind code and a valid set of
    // decorations for every generated one, each the one shown.
    void ExpectRecordMatchesSections(const GameData& saved) {
        ASSERT_EQ(gc->biomes.size(),
                  static_cast<size_t>(saved.biomesUnlocked < 3 ? 3 : saved.biomesUnlocked));
        ASSERT_EQ(saved.biomeEnv.size(), static_cast<size_t>(std::max(0, saved.biomesUnlocked - 3)));
        for (int32_t k = 4; k <= saved.biomesUnlocked; ++k) {
            SCOPED_TRACE(Format("biome {0}", k));
            auto kind = saved.generatedBiomes.find(k);
            ASSERT_NE(kind, saved.generatedBiomes.end());
            EXPECT_EQ(BiomeType::FromCode(kind->second), Section(k)->biomeType);
            const Env& env = saved.biomeEnv[static_cast<size_t>(k - 4)];
            EXPECT_TRUE(ValidEnv(env)) << env[0] << env[1] << env[2] << env[3];
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(Look(k).decorations[i], DecorationPicture(*Section(k)->biomeType, k, i, env[i]))
                    << i;
        }
    }
    float CameraY() { return gc->cameraMover->transform().position().y; }
};

TEST_F(BiomeTest, OnlyTheFourthBiomeAndAboveAreGeneratedAndStored) {
    StartWith(WithBiomes(1));
    const float thirdY = Section(3)->transform().position().y;
    for (int32_t open : {2, 3}) {
        ASSERT_TRUE(gc->UnlockBiom());
        EXPECT_EQ(gc->BiomesUnlocked(), open);
        EXPECT_EQ(gc->biomes.size(), 3u) << "biome " << open << " is one of the scene's";
        EXPECT_TRUE(SavedRecord().generatedBiomes.empty());
        EXPECT_TRUE(SavedRecord().biomeEnv.empty());
    }

    ASSERT_TRUE(gc->UnlockBiom());
    ASSERT_EQ(gc->biomes.size(), 4u);
    Biome* fourth = Section(4);
    EXPECT_EQ(fourth->biomeIndex, 4);
    EXPECT_NEAR(fourth->transform().position().y, thirdY + kSection, 1e-4);
    EXPECT_EQ(fourth->node().name(), "Biome4");
    ASSERT_NE(fourth->biomeType, nullptr);
    EXPECT_NE(fourth->biomeType, &BiomeType::Desert()) << "the third biome is a desert";
    // Its plots are the town's plots 24 to 31, of its kind, open for building.
    ASSERT_EQ(fourth->houses.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        HouseSlot* h = fourth->houses[static_cast<size_t>(i)].get();
        EXPECT_EQ(h->generalIndex, 24 + i);
        EXPECT_EQ(h->biomeIndex, 4);
        EXPECT_EQ(h->biome, fourth->biomeType);
        EXPECT_EQ(h->node().name(), "HouseSlot/" + std::to_string(24 + i));
    }
    EXPECT_EQ(fourth->specialHouse->biomeIndex, 4);

    // Stored under its number, with the decorations drawn for it, in the file as well.
    const GameData saved = SavedRecord();
    EXPECT_EQ(saved.biomesUnlocked, 4);
    EXPECT_EQ(saved.generatedBiomes, (std::map<int32_t, int32_t>{{4, fourth->biomeType->code()}}));
    ASSERT_EQ(saved.biomeEnv.size(), 1u);
    EXPECT_EQ(saved.biomeEnv[0], generator()->env);
    EXPECT_EQ(saved.generatedBiomes, gc->GeneratedBiomes());
    EXPECT_EQ(saved.biomeEnv, gc->BiomesEnv());
    ExpectRecordMatchesSections(saved);
}

TEST_F(BiomeTest, SectionsOneAboveTheOtherNeverShareAKindWhateverTheSeed) {
    std::set<const BiomeType*> drawn;
    for (uint32_t seed : {1u, 7u, 42u, 2024u, 99991u, 123456789u}) {
        SCOPED_TRACE(Format("seed {0}", seed));
        TearDown();
        SetUp();
        StartWith(WithBiomes(3));
        brindle::Random::Seed(seed);
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(gc->UnlockBiom());
        const auto kinds = Kinds();
        ASSERT_EQ(kinds.size(), 8u);
        for (size_t i = 1; i < kinds.size(); ++i) {
            ASSERT_NE(kinds[i], nullptr);
            EXPECT_NE(kinds[i], kinds[i - 1]) << "sections " << i << " and " << i + 1;
        }
        drawn.insert(kinds.begin() + 3, kinds.end());
        ExpectRecordMatchesSections(SavedRecord());
    }
    EXPECT_EQ(drawn.size(), 6u) << "every kind can be drawn";
}

TEST_F(BiomeTest, DecorationChoicesPairDifferentTemplatesAndReachEveryCombination) {
    StartWith(WithBiomes(4, {{4, 0}}, {{0, 1, 1, 0}}));
    GeneratedBiome* dressing = Dressing(4);
    std::set<Env> seen;
    for (int i = 0; i < 400; ++i) {
        generator()->GenerateEnvDetails(*Section(4));
        const Env env = generator()->env;
        ASSERT_TRUE(ValidEnv(env)) << env[0] << env[1] << env[2] << env[3];
        seen.insert(env);
        // The section shows what was drawn, and nothing of the draw before.
        for (size_t p = 0; p < 4; ++p)
            ASSERT_EQ(PictureOf(dressing->decorations()[p].get()),
                      DecorationPicture(BiomeType::Forest(), 4, p, env[p]));
    }
    // Three first choices times two second ones, for each of the two sets.
    EXPECT_EQ(seen.size(), 36u);
    Frame();
    int placed = 0;
    for (const Node* n : Section(4)->node().children()) placed += n->name().rfind("Decoration ", 0) == 0;
    EXPECT_EQ(placed, 4) << "decorations drawn over are removed, not piled up";
}

TEST_F(BiomeTest, GeneratedSectionsComeBackTheSameAfterARestart) {
    StartWith(WithBiomes(3));
    brindle::Random::Seed(5);
    ASSERT_TRUE(gc->UnlockBiom());
    ASSERT_TRUE(gc->UnlockBiom());
    const std::vector<SectionLook> before{Look(4), Look(5)};
    const GameData savedBefore = SavedRecord();

    Restart();
    Wait(0.6f);
    ASSERT_EQ(gc->biomes.size(), 5u);
    EXPECT_EQ((std::vector<SectionLook>{Look(4), Look(5)}), before);
    for (int32_t k : {4, 5}) {
        EXPECT_EQ(Section(k)->node().name(), "Biome" + std::to_string(k));
        EXPECT_EQ(Section(k)->houses[0]->biome, before[static_cast<size_t>(k - 4)].kind);
    }
    const GameData savedAfter = SavedRecord();
    EXPECT_EQ(savedAfter.generatedBiomes, savedBefore.generatedBiomes);
    EXPECT_EQ(savedAfter.biomeEnv, savedBefore.biomeEnv);
    EXPECT_FALSE(brindle::Log::Contains("drawn afresh")) << "nothing needed repair";

    // The next unlock builds on the rebuilt sections.
    ASSERT_TRUE(gc->UnlockBiom());
    EXPECT_NEAR(Section(6)->transform().position().y, Section(5)->transform().position().y + kSection, 1e-4);
    EXPECT_NE(Section(6)->biomeType, Section(5)->biomeType);
    EXPECT_EQ(SavedRecord().biomeEnv.size(), 3u);
}

TEST_F(BiomeTest, EvenSectionsAreMirroredAndOddOnesAreNot) {
    // Biome 4 is even, 5 odd, 6 even again; the scene's second biome is even too.
    StartWith(WithBiomes(6, {{4, 3}, {5, 4}, {6, 5}}, {{0, 1, 2, 0}, {1, 0, 0, 2}, {2, 2, 1, 1}}));
    struct Case {
        int32_t number;
        bool even;
    };
    for (Case c : {Case{2, true}, Case{3, false}, Case{4, true}, Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(Format("biome {0}", c.number));
        GeneratedBiome* g = Dressing(c.number);
        EXPECT_EQ(g->IsOdd(), !c.even);
        ASSERT_GE(g->roads.size(), 9u) << "the long road and a path to each plot";
        // The long road and the paths turn the other way.
        for (size_t i = 0; i < g->roads.size(); ++i) EXPECT_EQ(g->roads[i]->flipX, c.even) << "road " << i;
        EXPECT_FLOAT_EQ(g->bridge->transform().localPosition().x, c.even ? 2.0f : g->oddBridgeX);
        EXPECT_LT(g->oddBridgeX, 0.0f) << "an odd section's bridge is on the other side";

        // Plot columns: odd rows and even rows swap their inner and outer columns.
        const std::array<float, 4> odd{-0.7f, 1.09f, -1.09f, 0.7f};
        const std::array<float, 4> even{-1.09f, 0.7f, -0.7f, 1.09f};
        const auto& x = c.even ? even : odd;
        const std::array<const std::vector<brindle::Ref<Node>>*, 4> groups{
            &g->oddHouseSlots1, &g->oddHouseSlots2, &g->evenHouseSlots1, &g->evenHouseSlots2};
        for (size_t k = 0; k < groups.size(); ++k) {
            ASSERT_EQ(groups[k]->size(), 2u);
            for (const auto& plot : *groups[k])
                EXPECT_FLOAT_EQ(plot->transform().localPosition().x, x[k]) << k;
        }
        // Every plot of the section is in exactly one column.
        std::set<const Node*> inColumns;
        for (auto* grp : groups)
            for (const auto& plot : *grp) inColumns.insert(plot.get());
        for (const auto& h : Section(c.number)->houses) EXPECT_EQ(inColumns.count(&h->node()), 1u);
        // Each path reaches from the road to the middle of its plot.
        for (size_t i = 0; i < g->paths.size(); ++i)
            EXPECT_NEAR(g->paths[i]->transform().localPosition().x,
                        Section(c.number)->houses[i]->transform().localPosition().x / 2, 1e-5);

        // The special plot and the decorations change sides too.
        const float special = g->specialPlot->transform().localPosition().x;
        EXPECT_FLOAT_EQ(special, c.even ? -g->oddSpecialPlotX : g->oddSpecialPlotX);
        for (size_t i = 0; i < 4; ++i) {
            const float expected = (i % 2 == 0 ? -2.0f : 2.0f) * (c.even ? -1.0f : 1.0f);
            EXPECT_FLOAT_EQ(g->spawnPoints[i]->transform().localPosition().x, expected) << i;
            ASSERT_NE(g->decorations()[i].get(), nullptr) << i;
            EXPECT_NEAR(g->decorations()[i]->transform().position().x,
                        g->spawnPoints[i]->transform().position().x, 1e-5);
        }
    }
    // Dressing again (a section may be dressed more than once) keeps it as it is.
    const float before = Dressing(4)->spawnPoints[0]->transform().localPosition().x;
    Dressing(4)->Dress();
    EXPECT_FLOAT_EQ(Dressing(4)->spawnPoints[0]->transform().localPosition().x, before);
}

TEST_F(BiomeTest, EachKindHasItsOwnGroundRoadsDecorationsAndHouses) {
    // Codes 3, 4, 5, 0, 1, 2 above the scene's forest, winter and desert: every kind twice.
    const std::vector<Env> envs{{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2},
                                {0, 2, 1, 0}, {1, 1, 2, 0}, {2, 2, 0, 1}};
    StartWith(WithBiomes(9, {{4, 3}, {5, 4}, {6, 5}, {7, 0}, {8, 1}, {9, 2}}, envs));
    ASSERT_EQ(gc->biomes.size(), 9u);
    const std::vector<std::string> painted = town::art::TownArt::Names();
    const std::set<std::string> known(painted.begin(), painted.end());
    std::map<const BiomeType*, std::set<std::string>> groundsOf;
    std::set<std::string> grounds, longRoads, paths;
    for (int32_t k = 1; k <= 9; ++k) {
        SCOPED_TRACE(Format("biome {0}", k));
        Biome* b = Section(k);
        const BiomeType* kind = b->biomeType;
        ASSERT_NE(kind, nullptr);
        if (k >= 4) {
            EXPECT_EQ(kind, BiomeType::FromCode((k - 4 + 3) % 6));
        }
        GeneratedBiome* g = Dressing(k);
        const std::string prefix = "biome/" + kind->key() + "/";
        EXPECT_EQ(PictureOf(g->background.get()), prefix + "background");
        EXPECT_EQ(PictureOf(g->roads[0].get()), prefix + "road_long");
        for (size_t i = 1; i < g->roads.size(); ++i)
            EXPECT_EQ(PictureOf(g->roads[i].get()), prefix + "road") << i;
        if (k >= 4) {
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(Look(k).decorations[i],
                          DecorationPicture(*kind, k, i, envs[static_cast<size_t>(k - 4)][i]));
        } else {
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(Look(k).decorations[i].rfind(prefix + "deco/", 0), 0u) << Look(k).decorations[i];
        }
        for (const auto& h : b->houses) EXPECT_EQ(h->biome, kind) << "its houses are of its kind";
        EXPECT_EQ(b->specialHouse->biome, kind);
        // The boats' bridge crosses their open water; elsewhere it crosses a stream of its own.
        const std::string bridge = PictureOf(g->bridge.get());
        EXPECT_EQ(bridge, kind == &BiomeType::Boats() ? "biome/bridge_plain" : "biome/bridge");
        EXPECT_EQ(known.count(bridge), 1u) << bridge;
        groundsOf[kind].insert(PictureOf(g->background.get()));
        grounds.insert(PictureOf(g->background.get()));
        longRoads.insert(PictureOf(g->roads[0].get()));
        paths.insert(PictureOf(g->roads[1].get()));
    }
    EXPECT_EQ(groundsOf.size(), 6u);
    for (const auto& [kind, names] : groundsOf)
        EXPECT_EQ(names.size(), 1u) << kind->key() << " looks one way";
    EXPECT_EQ(grounds.size(), 6u);
    EXPECT_EQ(longRoads.size(), 6u);
    EXPECT_EQ(paths.size(), 6u);
    // Each picture named is one the town's art paints.
    for (const auto* set : {&grounds, &longRoads, &paths})
        for (const std::string& n : *set) EXPECT_EQ(known.count(n), 1u) << n;
    for (int32_t k = 4; k <= 9; ++k)
        for (const std::string& n : Look(k).decorations) EXPECT_EQ(known.count(n), 1u) << n;

    // A section of no known kind shows the boats' ground and the barbie's decorations.
    Section(9)->biomeType = nullptr;
    Dressing(9)->GenerateEnvironment({0, 1, 2, 0});
    EXPECT_EQ(PictureOf(Dressing(9)->background.get()), "biome/boats/background");
    EXPECT_EQ(PictureOf(Dressing(9)->roads[0].get()), "biome/boats/road_long");
    EXPECT_EQ(Look(9).decorations[0], "biome/barbie/deco/odd/0");
    EXPECT_EQ(Look(9).decorations[1], "biome/barbie/deco/even/1");
}

TEST_F(BiomeTest, TheLockNamesTheNextBiomeAndStandsAboveTheLastOpenOne) {
    for (int32_t open : {1, 2, 4, 6}) {
        SCOPED_TRACE(Format("{0} open", open));
        TearDown();
        SetUp();
        std::map<int32_t, int32_t> kinds;
        std::vector<Env> envs;
        for (int32_t k = 4; k <= open; ++k) {
            kinds[k] = k % 2;
            envs.push_back({0, 1, 2, 0});
        }
        StartWith(WithBiomes(open, kinds, envs));
        Wait(1.0f);  // the sign's glide
        EXPECT_EQ(lock()->levelTxt->text, "BIOME " + std::to_string(open + 1));
        EXPECT_EQ(lock()->tasksCount->text, "0/3");
        EXPECT_FALSE(lock()->canUnlock);
        EXPECT_NEAR(lock()->transform().position().y, assets->visual.GetLockPos(open), 1e-3);
        // Above the last open section's plots and below the next one's.
        const float base = Section(open)->transform().position().y;
        EXPECT_GT(lock()->transform().position().y, base + 4.0f);
        EXPECT_LT(lock()->transform().position().y, base + kSection);
        EXPECT_FLOAT_EQ(gc->cameraMover->maxY, assets->visual.GetMaxCameraPos(open));
    }
}

// The sign speaks the player's language, follows a change of it at once and keeps its
// writing on the board however long the word.
TEST_F(BiomeTest, TheLockSignIsWrittenInThePlayersLanguageAndStaysOnTheBoard) {
    StartWith(WithBiomes(2));
    Wait(1.0f);
    auto& loc = brindle::Localization::Instance();
    struct Case {
        const char* language;
        const char* sign;
    };
    for (Case c : {Case{"English", "BIOME 3"}, Case{"German", "BIOM 3"}, Case{"Russian", "БИОМ 3"},
                   Case{"Japanese", "エリア 3"}, Case{"Portuguese", "BIOMA 3"}}) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(loc.SetLanguage(c.language));
        EXPECT_EQ(lock()->levelTxt->text, c.sign);
    }
    for (const std::string& language : loc.languages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(loc.SetLanguage(language));
        EXPECT_TRUE(loc.HasTranslation("BIOME {0}") || language == brindle::Localization::kEnglish);
        for (brindle::Text* t : {lock()->levelTxt.get(), lock()->tasksCount.get()}) {
            const brindle::Rect box = brindle::RectTransform::FrameOf(t->node()).local;
            EXPECT_LE(t->preferredSize().x, box.w + 1) << t->text;
            EXPECT_LE(t->preferredSize().y, box.h + 1) << t->text;
        }
    }
}

TEST_F(BiomeTest, ATapOnTheReadyLockOpensTheNextBiomeWithEverythingThatFollows) {
    GameData d = ReadyToUnlock(WithBiomes(3));
    d.lastBuildingYPosition = 100;  // the camera starts at the top, where the lock is
    StartWith(d);
    Wait(2.1f);
    gc->playServices->achievementIds.Assign(
        TownSettings::Load(TownAssets::DefaultFolder() + "/town/settings.json").achievementIds);
    ASSERT_TRUE(lock()->canUnlock);
    ASSERT_EQ(tasks()->collectedTasks, 3);
    EXPECT_EQ(lock()->levelTxt->text, "BIOME 4");
    rec->calls->Clear();

    // Through the input, as a finger would.
    const brindle::Vec2 sign = lock()->transform().position().xy() + brindle::Vec2{0, 0.35f};
    TapWorld(sign);
    Frame();
    ASSERT_EQ(gc->BiomesUnlocked(), 4);
    ASSERT_EQ(gc->biomes.size(), 4u);
    EXPECT_FALSE(Shows("TaskPanel")) << "the tap opened the biome, not the list";
    EXPECT_EQ(SavedRecord().biomesUnlocked, 4);

    // The lock starts counting the new set.
    EXPECT_EQ(lock()->tasksCompleted, 0);
    EXPECT_FALSE(lock()->canUnlock);
    EXPECT_EQ(lock()->levelTxt->text, "BIOME 5");
    EXPECT_EQ(lock()->tasksCount->text, "0/3");
    // A new set of tasks for the stage, stored.
    const auto dealt = tasks()->taskCollection->GetTasks(4, gc->GetReqPopulation());
    ASSERT_EQ(dealt.size(), 3u);
    const GameData saved = SavedRecord();
    const std::array<std::array<int32_t, 3>, 3> rows{saved.task1Data, saved.task2Data, saved.task3Data};
    const std::array<int32_t, 3> types{saved.task1Type, saved.task2Type, saved.task3Type};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(types[i], static_cast<int32_t>(dealt[i].type)) << i;
        EXPECT_EQ(rows[i][0], dealt[i].num) << i;
        EXPECT_EQ(rows[i][2], 0) << "nothing of the new set is collected";
    }
    EXPECT_EQ(tasks()->collectedTasks, 0);

    // The camera may climb to the new biome and glides there.
    const float top = assets->visual.GetMaxCameraPos(4);
    EXPECT_FLOAT_EQ(gc->cameraMover->maxY, top);
    EXPECT_LT(CameraY(), top - 1.0f) << "a glide, not a jump";
    Wait(2.1f);
    EXPECT_NEAR(CameraY(), top, 1e-3);
    EXPECT_NEAR(lock()->transform().position().y, assets->visual.GetLockPos(4), 1e-3);

    // Analytics hears of the fourth biome.
    const auto events = rec->analytics->eventNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Biome_4"), 1);
}

TEST_F(BiomeTest, EachUnlockReportsItsAchievements) {
    const auto ids = TownSettings::Load(TownAssets::DefaultFolder() + "/town/settings.json").achievementIds;
    const std::string winter = ids.at("achievement_winter_biome_unlocked");
    const std::string desert = ids.at("achievement_desert_biome_unlocked");
    const std::string floating = ids.at("achievement_floating_biome_unlocked");
    struct Case {
        int32_t from;
        const BiomeType* drawn;  // the only kind the generator may draw; null: any
        std::vector<std::string> achievements;
    };
    const std::vector<Case> cases{
        {1, nullptr, {winter}},                // the scene's second biome is a winter one
        {2, nullptr, {desert}},                // the third
        {3, &BiomeType::Boats(), {floating}},  // the first generated one
        {3, &BiomeType::Winter(), {winter, floating}},
        {4, &BiomeType::Winter(), {winter}},  // a generated winter further up
        {4, &BiomeType::China(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("from {0} to {1}", c.from, c.drawn ? c.drawn->key() : "any"));
        TearDown();
        SetUp();
        StartWith(c.from >= 4 ? WithBiomes(c.from, {{4, 3}}, {{0, 1, 2, 0}}) : WithBiomes(c.from));
        gc->playServices->achievementIds.Assign(ids);
        if (c.drawn) generator()->biomeTypes = {c.drawn};
        Wait(0.1f);  // signed in
        rec->calls->Clear();
        ASSERT_TRUE(gc->UnlockBiom());
        std::vector<std::string> reported;
        for (const auto& call : rec->calls->Named("game_services", "ReportProgress")) {
            reported.push_back(call.args.at(0));
            EXPECT_EQ(call.args.at(1), "100");
        }
        std::sort(reported.begin(), reported.end());
        std::vector<std::string> expected = c.achievements;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(reported, expected);
        const auto events = rec->analytics->eventNames();
        EXPECT_EQ(std::count(events.begin(), events.end(), "Biome_" + std::to_string(c.from + 1)), 1);
    }
}

TEST_F(BiomeTest, ASectionThatCannotBeBuiltLeavesTheBiomeLocked) {
    StartWith(ReadyToUnlock(WithBiomes(3)));
    const GameData before = SavedRecord();
    // A template with no section in it.
    generator()->biome =
        brindle::MakePrefab("Broken", [](Node* parent) { return Node::Create("Broken", parent); });
    brindle::Log::ClearCapture();
    EXPECT_FALSE(gc->UnlockBiom());
    EXPECT_EQ(gc->BiomesUnlocked(), 3);
    EXPECT_EQ(gc->biomes.size(), 3u);
    EXPECT_TRUE(gc->GeneratedBiomes().empty());
    EXPECT_TRUE(brindle::Log::Contains("biome 4 could not be generated"));
    const GameData after = SavedRecord();
    EXPECT_EQ(after.biomesUnlocked, 3);
    EXPECT_EQ(after.task1Data, before.task1Data) << "the collected set stays for a later try";
    EXPECT_TRUE(lock()->canUnlock);
}

TEST_F(BiomeTest, ARecordThatLostItsSectionsIsDrawnAfreshAndKept) {
    struct Case {
        const char* what;
        int32_t open;
        std::map<int32_t, int32_t> kinds;
        std::vector<Env> envs;
        // Biomes whose stored kind and decorations are sound and must be kept as they are.
        std::vector<int32_t> kept;
    };
    const std::vector<Case> cases{
        {"a kind code past the last", 4, {{4, 6}}, {{0, 1, 2, 0}}, {}},
        {"a negative kind code", 5, {{4, 1}, {5, -1}}, {{0, 1, 2, 0}, {1, 0, 0, 2}}, {4}},
        {"five open, one stored", 5, {{4, 3}}, {{2, 0, 1, 1}}, {4}},
        {"nothing stored", 6, {}, {}, {}},
        {"decorations outside their sets", 5, {{4, 0}, {5, 4}}, {{0, 1, 2, 0}, {3, 0, -1, 2}}, {4}},
        {"decorations repeated", 4, {{4, 2}}, {{1, 1, 1, 1}}, {}},
        {"a kind stored, its decorations lost", 6, {{4, 0}, {5, 1}, {6, 2}}, {{0, 1, 2, 0}}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Read at once: stored by the repair itself, not by a later save of the start-up.
        StartTown(WithBiomes(c.open, c.kinds, c.envs));
        Frame();
        ASSERT_EQ(gc->biomes.size(), static_cast<size_t>(c.open));
        EXPECT_GE(brindle::Log::Count("drawn afresh"), 1);
        for (int32_t k = 4; k <= c.open; ++k) {
            ASSERT_NE(Section(k)->biomeType, nullptr) << k;
            EXPECT_EQ(Section(k)->biomeIndex, k);
            EXPECT_NEAR(Section(k)->transform().position().y, (k - 1) * kSection, 1e-3);
        }
        const GameData saved = SavedRecord();
        ExpectRecordMatchesSections(saved);
        for (const auto& [k, code] : c.kinds)
            if (BiomeType::FromCode(code) && k <= c.open) {
                EXPECT_EQ(saved.generatedBiomes.at(k), code) << k;
            }
        for (int32_t k : c.kept) {
            EXPECT_EQ(saved.generatedBiomes.at(k), c.kinds.at(k)) << k;
            EXPECT_EQ(saved.biomeEnv[static_cast<size_t>(k - 4)], c.envs[static_cast<size_t>(k - 4)]) << k;
        }
        // What was drawn is what the next start shows, with nothing to repair.
        std::vector<SectionLook> looks;
        for (int32_t k = 4; k <= c.open; ++k) looks.push_back(Look(k));
        brindle::Log::ClearCapture();
        Restart();
        Wait(0.6f);
        EXPECT_EQ(brindle::Log::Count("drawn afresh"), 0);
        for (int32_t k = 4; k <= c.open; ++k) EXPECT_EQ(Look(k), looks[static_cast<size_t>(k - 4)]) << k;
        EXPECT_EQ(SavedRecord().generatedBiomes, saved.generatedBiomes);
        EXPECT_EQ(SavedRecord().biomeEnv, saved.biomeEnv);
    }
}

TEST_F(BiomeTest, KindCodesMapToTheSixKindsAndNothingElse) {
    const std::vector<std::pair<int32_t, const BiomeType*>> cases{{0, &BiomeType::Forest()},
                                                                  {1, &BiomeType::Winter()},
                                                                  {2, &BiomeType::Desert()},
                                                                  {3, &BiomeType::Boats()},
                                                                  {4, &BiomeType::Barbie()},
                                                                  {5, &BiomeType::China()},
                                                                  {6, nullptr},
                                                                  {-1, nullptr},
                                                                  {1000, nullptr}};
    for (const auto& [code, kind] : cases) {
        EXPECT_EQ(BiomeGenerator::GetBiomeType(code), kind) << code;
        if (kind) {
            EXPECT_EQ(kind->code(), code);
        }
    }
}

}  // namespace

namespace {

// Returning players (past the third biome) get the server's later first interstitial, a second
// after the SDK has started and again whenever a biome beyond the third opens.
class InterstitialPacingTest : public BiomeTest {
protected:
    void SetUp() override {
        BiomeTest::SetUp();
        plover::PloverSettings::SetAddresses("", "", "");
    }
    // The SDK starts from this backup: no server is set.
    static void Backup(const std::string& meta) {
        brindle::PreferenceStore::Default().SetString(
            plover::PloverSettings::ConfigPrefsKey,
            R"({"app_id":"k","config_ts":"1","adn_ts":"1","cdn_ts":"1","meta_ts":"1","networks":[],"meta":[)" +
                meta + "]}");
    }
    static std::optional<std::string> FirstBoot() {
        return plover::Plover::GetMetadataValueRaw("interstitial_first_boot");
    }
};

TEST_F(InterstitialPacingTest, AReturningPlayerGetsTheLaterFirstInterstitial) {
    const std::string meta =
        R"({"key":"interstitial_first_boot","value":"60"},{"key":"interstitial_first_boot_later","value":"200"})";
    struct Case {
        int32_t biomes;
        const char* expected;
    };
    for (const Case& c : {Case{3, "60"}, Case{4, "200"}}) {
        SCOPED_TRACE(c.biomes);
        TearDown();
        SetUp();
        Backup(meta);
        StartWith(WithBiomes(c.biomes,
                             c.biomes > 3 ? std::map<int32_t, int32_t>{{4, 0}} : std::map<int32_t, int32_t>{},
                             c.biomes > 3 ? std::vector<Env>{{0, 0, 0, 0}} : std::vector<Env>{}));
        ASSERT_TRUE(plover::PloverAdsManager::Initialized());
        EXPECT_EQ(FirstBoot(), "60") << "not before a second has passed";
        Wait(1.1f);
        EXPECT_EQ(FirstBoot(), c.expected);
    }
}

TEST_F(InterstitialPacingTest, OpeningTheFourthBiomeSwitchesToTheLaterValue) {
    Backup(
        R"({"key":"interstitial_first_boot","value":"60"},{"key":"interstitial_first_boot_later","value":"200"})");
    StartWith(WithBiomes(3));
    Wait(1.1f);
    ASSERT_EQ(FirstBoot(), "60");
    ASSERT_TRUE(gc->UnlockBiom());
    Wait(1.1f);
    EXPECT_EQ(FirstBoot(), "200");
    EXPECT_EQ(plover::Plover::GetMetadataValue<int32_t>("interstitial_first_boot", 60), 200);
}

TEST_F(InterstitialPacingTest, WithoutALaterValueTheDefaultMinuteApplies) {
    Backup(R"({"key":"interstitial_first_boot","value":"30"})");
    StartWith(WithBiomes(3));
    ASSERT_TRUE(gc->UnlockBiom());
    Wait(1.1f);
    EXPECT_TRUE(plover::Plover::HasMetadataKey("interstitial_first_boot"));
    EXPECT_EQ(FirstBoot(), std::nullopt);
    EXPECT_EQ(plover::Plover::GetMetadataValue<int32_t>("interstitial_first_boot", 60), 60);
}

}  // namespace
