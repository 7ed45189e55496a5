#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "toolkit/utils/list_extensions.h"
#include "toolkit/utils/random_weighted_picker.h"

using namespace VAdiva::Modules::Utils;

namespace {

struct Prize : IWeighted {
    std::string name;
    int weight;
    Prize(std::string n, int w) : name(std::move(n)), weight(w) {}
    int Weight() const override { return weight; }
};

TEST(RandomWeightedPicker, WalksTheWeightsInOrderForEachDraw) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    // With weights 1, 3, 6: r 0 -> a, r 1..3 -> b, r 4..9 -> c. Replay the draws with the same seed.
    RandomWeightedPicker<Prize> picker({Prize{"a", 1}, Prize{"b", 3}, Prize{"c", 6}});
    EXPECT_EQ(picker.TotalWeight(), 10);
    brindle::Random::Seed(77);
    std::vector<int> draws;
    for (int i = 0; i < 200; ++i) draws.push_back(brindle::Random::Range(0, 10));
    brindle::Random::Seed(77);
    for (int r : draws) {
        auto pick = picker.Next();
        ASSERT_TRUE(pick);
        const char* expected = r < 1 ? "a" : (r < 4 ? "b" : "c");
        EXPECT_EQ(pick->name, expected) << r;
    }
}

TEST(RandomWeightedPicker, DistributionFollowsTheWeights) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    RandomWeightedPicker<Prize> picker({Prize{"rare", 1}, Prize{"common", 9}, Prize{"never", 0}});
    brindle::Random::Seed(2024);
    std::map<std::string, int> counts;
    const int n = 20000;
    for (int i = 0; i < n; ++i) ++counts[picker.Next()->name];
    EXPECT_EQ(counts.count("never"), 0u);
    EXPECT_NEAR(counts["rare"] / double(n), 0.1, 0.01);
    EXPECT_NEAR(counts["common"] / double(n), 0.9, 0.01);
}

TEST(RandomWeightedPicker, ZeroTotalFailsWithAMessage) {
    brindle::Log::ClearCapture();
    RandomWeightedPicker<Prize> zero({Prize{"a", 0}, Prize{"b", 0}});
    EXPECT_FALSE(zero.Next());
    RandomWeightedPicker<Prize> empty(std::vector<Prize>{});
    EXPECT_FALSE(empty.Next());
    EXPECT_EQ(brindle::Log::Count("total weight is 0"), 2);
}

TEST(RandomWeightedPicker, KeepsItsOwnCopyOfTheItems) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    std::vector<Prize> items{{"a", 5}};
    RandomWeightedPicker<Prize> picker(items);
    items[0].weight = 0;
    items.clear();
    EXPECT_EQ(picker.TotalWeight(), 5);
    EXPECT_EQ(picker.Next()->name, "a");
}

TEST(RandomWeightedPicker, PointersToItemsAndNullsWeighingNothing) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    auto a = std::make_shared<Prize>("a", 2);
    RandomWeightedPicker<std::shared_ptr<Prize>> picker({nullptr, a});
    EXPECT_EQ(picker.TotalWeight(), 2);
    brindle::Random::Seed(1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(picker.Next()->get(), a.get());
}

TEST(RandomWeightedPicker, HugeWeightsDoNotOverflow) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    RandomWeightedPicker<Prize> picker({Prize{"a", 2000000000}, Prize{"b", 2000000000}});
    EXPECT_EQ(picker.TotalWeight(), 4000000000LL);
    brindle::Random::Seed(5);
    std::map<std::string, int> counts;
    for (int i = 0; i < 2000; ++i) ++counts[picker.Next()->name];
    EXPECT_GT(counts["a"], 800);
    EXPECT_GT(counts["b"], 800);
}

TEST(ListExtensions, RandomItemIsUniformAndEmptyForNoList) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    std::vector<std::string> none;
    EXPECT_EQ(ListExtensions::RandomItem(none), "");
    EXPECT_EQ(ListExtensions::RandomItem<int>(nullptr), 0);
    EXPECT_EQ(ListExtensions::RandomItem(std::vector<int>{}), 0);
    std::vector<int> list{10, 20, 30, 40};
    brindle::Random::Seed(9);
    std::map<int, int> counts;
    for (int i = 0; i < 8000; ++i) ++counts[ListExtensions::RandomItem(list)];
    ASSERT_EQ(counts.size(), 4u);
    for (auto& [v, c] : counts) EXPECT_NEAR(c / 8000.0, 0.25, 0.03) << v;
}

TEST(ListExtensions, ShortListsAreLeftAlone) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    brindle::Random::Seed(3);
    for (std::vector<int> list : {std::vector<int>{}, std::vector<int>{1}, std::vector<int>{1, 2}}) {
        std::vector<int> before = list;
        for (int i = 0; i < 10; ++i) EXPECT_EQ(ListExtensions::Shuffle(list), before);
    }
    EXPECT_EQ(ListExtensions::Shuffle<int>(nullptr), nullptr);
}

TEST(ListExtensions, ShuffleFollowsItsDrawSequence) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    // Replays the documented algorithm with the same seed: index from last down to 0,
    // swapped with a draw from [0, index).
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6};
    std::vector<int> expected = list;
    brindle::Random::Seed(11);
    for (int index = 6; index >= 0; --index)
        std::swap(expected[index], expected[brindle::Random::Range(0, index)]);
    brindle::Random::Seed(11);
    std::vector<int>& same = ListExtensions::Shuffle(list);
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(list, expected);
}

TEST(ListExtensions, ShuffleKeepsTheElementsAndAlwaysMovesTheLast) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        brindle::Random::Seed(seed);
        std::vector<int> three{1, 2, 3};
        ListExtensions::Shuffle(three);
        EXPECT_NE(three.back(), 3) << "seed " << seed;
        std::vector<int> sorted = three;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3})) << "seed " << seed;

        std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        ListExtensions::Shuffle(ten);
        EXPECT_NE(ten.back(), 9);
        std::sort(ten.begin(), ten.end());
        EXPECT_EQ(ten, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
}

TEST(ListExtensions, ThreeElementShuffleReachesOnlyTheOrdersItsDrawsAllow) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    // Draws: index 2 from {0,1}, index 1 from {0}, index 0 stays: two outcomes, each about half.
    std::map<std::vector<int>, int> seen;
    brindle::Random::Seed(123);
    for (int i = 0; i < 4000; ++i) {
        std::vector<int> v{1, 2, 3};
        ++seen[ListExtensions::Shuffle(v)];
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.count({2, 3, 1}), 1u);
    EXPECT_EQ(seen.count({3, 1, 2}), 1u);
    for (auto& [order, count] : seen) EXPECT_NEAR(count / 4000.0, 0.5, 0.04);
}

}  // namespace
