// Interstitial pacing per location from the configuration's metadata, and the attempts of one
// show over the networks the selection names.
#include "platform/engine/time.h"
#include "plover/ads_manager.h"
#include "plover_fixture.h"

using namespace plover;
using namespace plover_test;
using brindle::Log;

namespace {

// Runs the ads manager against simulated networks and the engine's game clock. A test starts with
// chosen metadata, moves the clock with AdvanceTo and tries a show; the outcome is read from ran
// and from the manager's table of next times.
class PacingTest : public PloverTest {
protected:
    void SetUp() override {
        PloverTest::SetUp();
        // The names must match the network_iid values of the configuration, since that is how a
        // selected network finds its adapter. Tests that call Relaunch() register them again
        // before starting.
        PloverAdsManager::SetIdForAd<Ads::AdsNetworkVendorAds>("vendor_ads");
        PloverAdsManager::SetIdForAd<Ads::AdsNetworkMediation>("mediation");
    }
    // Supplies the configuration as the backup document, so no server is needed.
    void StartWith(nlohmann::json meta, nlohmann::json networks = nullptr) {
        SetBackup(Document(networks, meta).dump());
        ASSERT_EQ(Start(), true);
        ASSERT_TRUE(PloverAdsManager::Initialized());
        // Waits a little longer than the simulated loading takes. Without this a refused show
        // could mean an ad that is not loaded yet instead of the pacing under test.
        Wait(sdk->adSimulation().loadSeconds + 0.1f);
    }
    // Game time moves on in whole seconds (the engine's scaled clock).
    void AdvanceTo(float gameSeconds) {
        while (brindle::Time::time() < gameSeconds) engine->Step(0.5f);
    }
    // Makes one attempt and, if an ad came up, plays it to its end, so that ran holds the final
    // callback on return. ran is emptied first and thus describes this attempt alone.
    bool Show(const std::string& location) {
        ran.clear();
        bool shown = PloverAdsManager::ShowInterstitial([this] { ran.push_back("completed"); },
                                                        [this] { ran.push_back("failed"); }, location);
        if (shown) {
            // Either network may have been selected, so both are told to end. The frame after that
            // lets the completion reach the callback.
            rec->mediation->EndShowing(true);
            rec->vendorAds->EndShowing(true);
            Frame();
        }
        return shown;
    }
    // at() throws for a location without an entry, so the location must have been asked about
    // before, through Show or CanShowInterstitial.
    float Next(const std::string& location) {
        return PloverAdsManager::NextInterstitialsTimesMap().at(location);
    }
    std::vector<std::string> ran;
};

// Without metadata the first show is due at 60 seconds of game time and the following one 120
// seconds after a show.
TEST_F(PacingTest, WithoutMetadataTheFirstComesAfterAMinuteThenEveryTwo) {
    StartWith(Meta({}));
    EXPECT_FALSE(Show("AfterGame"));
    EXPECT_EQ(ran, std::vector<std::string>{"failed"});
    EXPECT_TRUE(Log::Contains("Interstitial AfterGame is not ready! "));
    EXPECT_FLOAT_EQ(Next("AfterGame"), 60.0f) << "the first boot time is a game time";
    AdvanceTo(60.0f);
    ASSERT_TRUE(Show("AfterGame"));
    EXPECT_EQ(ran, std::vector<std::string>{"completed"});
    const float shownAt = brindle::Time::time();
    // shownAt is read after Show has also run its closing frame, so it can lie slightly behind the
    // moment the delay was counted from. The checks at 119 and 121 seconds stay clear of that
    // tolerance on both sides.
    EXPECT_NEAR(Next("AfterGame"), shownAt + 120.0f, 0.6f);
    AdvanceTo(shownAt + 119.0f);
    EXPECT_FALSE(Show("AfterGame"));
    AdvanceTo(shownAt + 121.0f);
    EXPECT_TRUE(Show("AfterGame"));
}

// The last three columns are the delay at AfterGame, the delay at Shop, which has no key of its
// own, and the time of Shop's first show.
TEST_F(PacingTest, MetadataSetsTheDelaysLocationKeyFirst) {
    struct Case {
        const char* name;
        nlohmann::json meta;
        float afterGame, other, firstBoot;
    };
    // A location key wins over the global one even if its value is no number: "soon" gives 0 at
    // AfterGame and does not fall back to the global 30, which Shop still gets.
    const Case cases[] = {
        {"nothing", Meta({}), 120, 120, 60},
        {"global", Meta({{"interstitial_delay", "30"}}), 30, 30, 60},
        {"location over global", Meta({{"interstitial_delay", "30"}, {"interstitial_AfterGame_delay", "90"}}),
         90, 30, 60},
        {"first boot", Meta({{"interstitial_first_boot", "5"}}), 120, 120, 5},
        {"never at AfterGame", Meta({{"interstitial_AfterGame_delay", "-1"}}), -1, 120, 60},
        {"unreadable location key",
         Meta({{"interstitial_AfterGame_delay", "soon"}, {"interstitial_delay", "30"}}), 0, 30, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        PloverAdsManager::SetIdForAd<Ads::AdsNetworkVendorAds>("vendor_ads");
        PloverAdsManager::SetIdForAd<Ads::AdsNetworkMediation>("mediation");
        StartWith(c.meta);
        EXPECT_FLOAT_EQ(PloverAdsManager::GetInterstitialDelay("AfterGame"), c.afterGame);
        EXPECT_FLOAT_EQ(PloverAdsManager::GetInterstitialDelay("Shop"), c.other);
        // The answer does not matter here. Asking is what enters Shop in the table that Next
        // reads.
        PloverAdsManager::CanShowInterstitial("Shop");
        EXPECT_FLOAT_EQ(Next("Shop"), c.firstBoot);
    }
}

// A delay of -1 is a switch and not a length of time: even at 1000 seconds, far beyond the usual
// 60, AfterGame is refused and its next time stays at -1.
TEST_F(PacingTest, ALocationSetToMinusOneNeverShowsAndOthersDo) {
    StartWith(Meta({{"interstitial_AfterGame_delay", "-1"}}));
    AdvanceTo(1000.0f);
    EXPECT_FALSE(Show("AfterGame"));
    EXPECT_EQ(ran, std::vector<std::string>{"failed"});
    EXPECT_FLOAT_EQ(Next("AfterGame"), -1.0f);
    EXPECT_FALSE(PloverAdsManager::HasInterstitial("AfterGame"));
    EXPECT_TRUE(Show("Shop"));
    EXPECT_TRUE(Log::Contains("interstitial_AfterGame_delay")) << "the key is named in the engine log";
}

// A network without an adapter is all there is to select, so each attempt ends on it. The caller
// sees a single failure after ten attempts, for interstitials and rewarded videos alike.
TEST_F(PacingTest, AnUnregisteredNetworkFailsTenTimesThenOnce) {
    auto ghost = nlohmann::json::array({{{"network_id", "9"},
                                         {"type_id", "1"},
                                         {"network_iid", "ghost"},
                                         {"type_iid", "interstitial"},
                                         {"weight", "1"}},
                                        {{"network_id", "9"},
                                         {"type_id", "2"},
                                         {"network_iid", "ghost"},
                                         {"type_iid", "video"},
                                         {"weight", "1"}}});
    // A first boot time of 0 takes the pacing out of the way; otherwise the show would be refused
    // before a network is tried.
    StartWith(Meta({{"interstitial_first_boot", "0"}}), ghost);
    Log::ClearCapture();
    EXPECT_FALSE(Show("AfterGame"));
    EXPECT_EQ(ran, std::vector<std::string>{"failed"}) << "onFailed once, after the tenth attempt";
    EXPECT_EQ(Log::Count("Cant show ghost"), 10);
    Log::ClearCapture();
    // The rewarded call does not go through Show, which would have emptied the list.
    ran.clear();
    EXPECT_FALSE(PloverAdsManager::ShowRewardedVideo([this] { ran.push_back("completed"); },
                                                     [this] { ran.push_back("failed"); }));
    EXPECT_EQ(ran, std::vector<std::string>{"failed"});
    EXPECT_EQ(Log::Count("Cant show ghost"), 10);
    EXPECT_FALSE(rec->mediation->IsShowing() || rec->vendorAds->IsShowing());
}

TEST_F(PacingTest, FailedAttemptsAreReportedSoTheStrategyMovesOn) {
    // "show_type" 3 stays with the lightest network until it fails: here one no adapter is
    // registered for, so the second attempt goes to the mediation network.
    auto networks = nlohmann::json::array({{{"network_id", "1"},
                                            {"type_id", "1"},
                                            {"network_iid", "ghost"},
                                            {"type_iid", "interstitial"},
                                            {"weight", "1"}},
                                           {{"network_id", "2"},
                                            {"type_id", "1"},
                                            {"network_iid", "mediation"},
                                            {"type_iid", "interstitial"},
                                            {"weight", "3"}}});
    StartWith(Meta({{"show_type", "3"}, {"interstitial_first_boot", "0"}}), networks);
    Log::ClearCapture();
    ASSERT_TRUE(Show("AfterGame"));
    EXPECT_EQ(ran, std::vector<std::string>{"completed"});
    // One failed attempt and one real show. Were the failure not reported back, the strategy would
    // stay with ghost and use up its attempts there.
    EXPECT_EQ(Log::Count("Cant show ghost"), 1);
    EXPECT_EQ(rec->calls->Count("mediation", "ShowInterstitial"), 1);
    EXPECT_EQ(Plover::NextAdNetworkForType("interstitial").NetworkName, "ghost")
        << "the success of the mediation network rebuilt the stack";
}

// The two kinds of ad differ on purpose in these checks: a missing interstitial type calls
// onFailed, a missing rewarded type calls neither callback, so the return value is the caller's
// only sign.
TEST_F(PacingTest, TypesTheConfigurationLacksAreRefused) {
    auto onlyVideo = nlohmann::json::array({{{"network_id", "2"},
                                             {"type_id", "2"},
                                             {"network_iid", "mediation"},
                                             {"type_iid", "video"},
                                             {"weight", "1"}}});
    StartWith(Meta({}), onlyVideo);
    EXPECT_FALSE(Show("AfterGame"));
    EXPECT_EQ(ran, std::vector<std::string>{"failed"});
    // A show refused by the pacing ends in "failed" as well, so the log line is what tells the two
    // refusals apart.
    EXPECT_TRUE(Log::Contains("interstitial is not enabled for this application!"));

    auto onlyInterstitial = nlohmann::json::array({{{"network_id", "2"},
                                                    {"type_id", "1"},
                                                    {"network_iid", "mediation"},
                                                    {"type_iid", "interstitial"},
                                                    {"weight", "1"}}});
    Relaunch();
    PloverAdsManager::SetIdForAd<Ads::AdsNetworkMediation>("mediation");
    StartWith(Meta({}), onlyInterstitial);
    ran.clear();
    EXPECT_FALSE(PloverAdsManager::ShowRewardedVideo([this] { ran.push_back("completed"); },
                                                     [this] { ran.push_back("failed"); }));
    EXPECT_TRUE(ran.empty()) << "no callback for an unconfigured rewarded type";
    EXPECT_TRUE(Log::Contains("video is not enabled for this application!"));
}

// No configuration is supplied, so Start() reports failure, yet ads still show with the default
// pacing. Whatever location is asked for, the time is kept under "gameover".
TEST_F(PacingTest, AFailedStartUpPacesEveryLocationAsGameover) {
    EXPECT_EQ(Start(), false);
    Wait(sdk->adSimulation().loadSeconds + 0.1f);
    AdvanceTo(61.0f);
    EXPECT_TRUE(Show("AfterGame"));
    EXPECT_TRUE(Log::Contains("PloverAdsManager is not initialized!"));
    EXPECT_EQ(PloverAdsManager::NextInterstitialsTimesMap().count("AfterGame"), 0u);
    EXPECT_EQ(PloverAdsManager::NextInterstitialsTimesMap().count("gameover"), 1u);
    // The show at AfterGame has already moved the common time about 120 seconds on, so Shop has to
    // wait too, although nothing was shown there.
    EXPECT_FALSE(Show("Shop")) << "one pacing for all locations";
}

// SetUp has already given vendor_ads to the other adapter, so this second registration is refused
// with a log line and the lookup below still finds the first.
TEST_F(PacingTest, ANameRegisteredTwiceKeepsTheFirst) {
    PloverAdsManager::SetIdForAd<Ads::AdsNetworkMediation>("vendor_ads");
    EXPECT_TRUE(Log::Contains("vendor_ads is already set!"));
    StartWith(Meta({{"interstitial_first_boot", "0"}}));
    EXPECT_NE(
        dynamic_cast<Ads::AdsNetworkVendorAds*>(PloverAdsManager::GetInterstitialNetworkByName("vendor_ads")),
        nullptr);
    EXPECT_NE(dynamic_cast<Ads::AdsNetworkMediation*>(
                  PloverAdsManager::GetRewardedNetworkByName("plover::Ads::AdsNetworkMediation")),
              nullptr)
        << "an unregistered name may be the adapter's class name";
    EXPECT_EQ(PloverAdsManager::GetInterstitialNetworkByName("nobody"), nullptr);
}

}  // namespace
