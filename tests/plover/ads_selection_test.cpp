// Which network serves the next ad: the four strategies the server picks with "show_type".
#include "platform/engine/random.h"
#include "plover/ads_networks_system.h"
#include "plover_fixture.h"

using namespace plover;
using namespace plover_test;
using AdsNetworks::SupportedAdsNetwork;

namespace {

// Builds one entry of the "networks" array. Ids and weights are passed as text because the parser
// reads its numbers from strings.
nlohmann::json Net(const char* id, const char* type, const char* name, const char* typeName,
                   const char* weight) {
    return {{"network_id", id},
            {"type_id", type},
            {"network_iid", name},
            {"type_iid", typeName},
            {"weight", weight}};
}

class SelectionTest : public PloverTest {
protected:
    // Starts the SDK from a backup holding networks A (3) and B (1) for interstitials.
    void StartWith(nlohmann::json meta, nlohmann::json networks = nullptr) {
        // A null argument stands for the default pair, whose weights of 3 and 1 give the tests an
        // unambiguous heavy and light network.
        if (networks.is_null())
            networks = nlohmann::json::array(
                {Net("1", "1", "A", "interstitial", "3"), Net("2", "1", "B", "interstitial", "1")});
        SetBackup(Document(networks, meta).dump());
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after it still run.
        ASSERT_EQ(Start(), true);
    }
    // Asking for the next network can move the strategy on, so each call counts as a turn and is
    // not a plain read.
    std::string Pick() { return Plover::NextAdNetworkForType("interstitial").NetworkName; }
    std::vector<std::string> Picks(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(Pick());
        return out;
    }
    using Names = std::vector<std::string>;
};

TEST_F(SelectionTest, RandomPicksByWeight) {
    struct Case {
        const char* name;
        nlohmann::json meta;
    };
    // A missing, unknown or unreadable show_type must all behave like 0, the weighted random
    // choice.
    const Case cases[] = {{"no show_type", Meta({})},
                          {"show_type 0", Meta({{"show_type", "0"}})},
                          {"unknown show_type", Meta({{"show_type", "7"}})},
                          {"unreadable show_type", Meta({{"show_type", "x"}})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        // A fixed seed makes the draws repeat from run to run, so the tolerance below cannot be
        // missed by bad luck on one run.
        brindle::Random::Seed(7);
        StartWith(c.meta);
        int a = 0;
        const int n = 4000;
        for (int i = 0; i < n; ++i) a += Pick() == "A";
        // A has weight 3 of a total of 4, hence 0.75. Over 4000 draws the standard deviation is
        // about 0.007, so 0.03 is more than four of them.
        EXPECT_NEAR(static_cast<double>(a) / n, 0.75, 0.03);
    }
}

TEST_F(SelectionTest, RandomWithEveryWeightZeroGivesTheEmptyNetwork) {
    StartWith(Meta({}), nlohmann::json::array({Net("1", "1", "A", "interstitial", "0"),
                                               Net("2", "1", "B", "interstitial", "0")}));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Plover::NextAdNetworkForType("interstitial"), SupportedAdsNetwork{});
    // Each of the 20 requests logs its own line, so an empty result is never silent.
    EXPECT_EQ(brindle::Log::Count("couldn't find ad type by id."), 20);
}

TEST_F(SelectionTest, WeightIsPriorityCyclesHeaviestFirst) {
    StartWith(Meta({{"show_type", "1"}}));
    EXPECT_EQ(Picks(5), (Names{"A", "B", "A", "B", "A"}));
    // Five picks end on A, so the turn is at B. The report on A must neither skip that turn nor
    // start the cycle again.
    Plover::ReportAdNetworkFail("interstitial", "A");
    EXPECT_EQ(Pick(), "B") << "reports do not move it";
}

TEST_F(SelectionTest, ForceStaysWithOneNetworkUntilItFails) {
    StartWith(Meta({{"show_type", "3"}}));
    // Repeated picks do not advance this strategy; only reports do. A failure moves one place on
    // and wraps at the end, while a success returns to the first place, which here is B, even
    // though it was A that succeeded.
    EXPECT_EQ(Picks(3), (Names{"B", "B", "B"})) << "the lightest is on top";
    Plover::ReportAdNetworkFail("interstitial", "B");
    EXPECT_EQ(Picks(2), (Names{"A", "A"}));
    Plover::ReportAdNetworkFail("interstitial", "A");
    EXPECT_EQ(Pick(), "B") << "after the last one it starts over";
    Plover::ReportAdNetworkFail("interstitial", "B");
    EXPECT_EQ(Pick(), "A");
    Plover::ReportAdNetworkSuccess("interstitial", "A");
    EXPECT_EQ(Pick(), "B") << "a success goes back to the first network";
    Plover::ReportAdNetworkFail("interstitial", "C");
    EXPECT_EQ(Pick(), "B") << "a network not in the group changes nothing";
}

TEST_F(SelectionTest, SpecifiedTakesTheCountOfEachNetworkInTurn) {
    StartWith(Meta({{"show_type", "2"}, {"A", "2"}}));
    // B has no count in the metadata and gets one turn, A has two, and the lighter network goes
    // first. One round is therefore B, A, A, and nine picks are three rounds.
    EXPECT_EQ(Picks(9), (Names{"B", "A", "A", "B", "A", "A", "B", "A", "A"}));
}

TEST_F(SelectionTest, SpecifiedFailureMovesOnToTheNextNetwork) {
    StartWith(Meta({{"show_type", "2"}, {"A", "2"}}));
    EXPECT_EQ(Pick(), "B");
    // B has already used its single turn when it fails. The report must still lead to A with its
    // full two turns and not skip past it, after which the round starts again at B.
    Plover::ReportAdNetworkFail("interstitial", "B");
    EXPECT_EQ(Picks(3), (Names{"A", "A", "B"}));
}

TEST_F(SelectionTest, SpecifiedWithEveryCountBelowOneEndsWithTheEmptyNetwork) {
    struct Case {
        const char* name;
        nlohmann::json meta;
    };
    // The negative count checks that anything below one means no turns. With no network left to
    // give a turn to, the search must end with the empty network and not go round for ever.
    const Case cases[] = {{"all zero", Meta({{"show_type", "2"}, {"A", "0"}, {"B", "0"}})},
                          {"negative and zero", Meta({{"show_type", "2"}, {"A", "-4"}, {"B", "0"}})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        StartWith(c.meta);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Plover::NextAdNetworkForType("interstitial"), SupportedAdsNetwork{});
        // A count given later by the server is read the next time the count is set.
        Plover::SetMetadataValue("A", "1");
        // A now has one turn while B still has none, so B is passed over.
        EXPECT_EQ(Pick(), "A");
    }
}

TEST_F(SelectionTest, GroupsAndSupportedLists) {
    // The rows give two types and two networks, with A in both types, so the lists built from them
    // must drop the repeats.
    StartWith(Meta({}), nlohmann::json::array({Net("1", "1", "A", "interstitial", "3"),
                                               Net("2", "1", "B", "interstitial", "1"),
                                               Net("1", "2", "A", "video", "1")}));
    auto types = Plover::SupportedAdsTypes();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].TypeName, "interstitial");
    EXPECT_EQ(types[1].TypeId, 2);
    auto networks = Plover::SupportedAdsNetworks();
    ASSERT_EQ(networks.size(), 2u) << "A serves two types and is counted once";
    EXPECT_EQ(networks[0], (SupportedAdsNetwork{1, "A"}));
    auto video = Plover::GetSupportedAdsNetworksForType("video");
    ASSERT_TRUE(video);
    EXPECT_EQ(*video, (std::vector<SupportedAdsNetwork>{{1, "A"}}));
    // The same lookup by type id, which must lead to the same group as the name "video".
    EXPECT_EQ(Plover::NextAdNetworkForType(2), (SupportedAdsNetwork{1, "A"}));
    EXPECT_TRUE(Plover::IsAdNetworkSupported("B"));
    EXPECT_FALSE(Plover::IsAdNetworkSupported("b"));
    EXPECT_FALSE(Plover::IsAdTypeSupported("Video"));
}

TEST_F(SelectionTest, UnknownTypesGiveTheEmptyNetworkAndSayWhy) {
    StartWith(Meta({}));
    EXPECT_EQ(Plover::NextAdNetworkForType("video"), SupportedAdsNetwork{});
    EXPECT_TRUE(brindle::Log::Contains("couldn't find ad type by name: video"));
    // An unknown type gives no list at all, which a caller can tell apart from a list that is
    // empty.
    EXPECT_EQ(Plover::GetSupportedAdsNetworksForType("video"), std::nullopt);
    EXPECT_EQ(Plover::NextAdNetworkForType(9), SupportedAdsNetwork{});
    // Cleared so that the message checked below can come only from the failure report and not from
    // the lookups above.
    brindle::Log::ClearCapture();
    Plover::ReportAdNetworkFail("video", "A");
    EXPECT_TRUE(brindle::Log::Contains("couldn't find ad type by id."));
}

TEST(RandomWeightedPickerTest, WalksTheItemsInOrder) {
    brindle::Engine engine;  // the random generator is the engine's
    struct Item {
        int id;
        // The picker reads the weight from a member with this name, so any item type given to it
        // needs one.
        double Weight;
    };
    Utils::RandomWeightedPicker<Item> picker({{1, 0.0}, {2, 2.0}, {3, 0.0}, {4, 2.0}});
    EXPECT_DOUBLE_EQ(picker.totalWeight(), 4.0);
    // Indexed by item id, 1 to 4, so slot 0 stays unused.
    int counts[5] = {};
    brindle::Random::Seed(3);
    for (int i = 0; i < 2000; ++i)
        if (auto p = picker.Next()) ++counts[p->id];
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[3], 0);
    // Items 2 and 4 each hold 2 of the total of 4, so each should get half. Items of weight zero
    // take up no room and are never drawn, wherever they stand in the list.
    EXPECT_NEAR(counts[2] / 2000.0, 0.5, 0.05);
    EXPECT_GT(counts[2] + counts[4], 1990) << "only a draw of exactly the total misses";
    Utils::RandomWeightedPicker<Item> empty({});
    EXPECT_FALSE(empty.Next().has_value());
}

}  // namespace
