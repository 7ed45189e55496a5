/*
 * Drives the advert adapters and the managers above them against recording SDKs, with game time
 * moved on by stepping the engine. A typical test sets the availability of adverts, starts one
 * adapter or the whole of Plover, steps until the adverts are loaded, shows one and ends it
 * through the recorder. It then checks which callbacks ran and which SDK calls were noted. A new
 * engine starts without the ids and state of the last one, so tests that loop over cases tear the
 * fixture down and set it up again for each. The later tests use the same fixture but go through
 * Plover and its managers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/sdk/recording_sdks.h"
#include "platform/sdk/sdk_system.h"
#include "plover/ads_manager.h"
#include "plover/ads_network_mediation.h"
#include "plover/ads_network_vendor_ads.h"
#include "plover/plover.h"
#include "plover/plover_ads_manager.h"

using namespace plover;
using namespace plover::Ads;

namespace {

class AdaptersTest : public ::testing::Test {
protected:
    // The ids are set after the engine is made, because a new engine forgets the earlier ones, and
    // before any adapter exists, because an adapter works with the ids it finds. Tests call this
    // again in mid-run, so it also clears the log capture and the list of callbacks.
    void SetUp() override {
        brindle::Log::ClearCapture();
        ran.clear();
        engine = std::make_unique<brindle::Engine>();
        AdsNetworkMediation::SetIdForAdUnit(AdsUnits::Interstitial, "a1b2c3d4e5f60718");
        AdsNetworkMediation::SetIdForAdUnit(AdsUnits::Rewarded, "b2c3d4e5f6071829");
        AdsNetworkMediation::SetIdForAdUnit(AdsUnits::Banner, "c3d4e5f60718293a");
        AdsNetworkMediation::OverrideSdkKey("mediation-key-for-tests");
        AdsNetworkVendorAds::SetGameId("4817263");
        sdk = &engine->AddSystem(brindle::SdkSystem::Recording());
        rec = sdk->recording();
    }
    // The adapter goes before the engine it works with. Tests also call this by hand, followed by
    // SetUp, which leaves fresh objects for the final call by the test framework.
    void TearDown() override {
        mediation.reset();
        engine.reset();
    }
    void Frame() { engine->Step(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Seconds become whole frames of 1/60 s, rounded to the nearest: 0.33 s is 19.8 frames, 20.3
    // after adding a half, and is cut to 20.
    void Wait(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) Frame();
    }
    // The mediation adapter started, its SDK initialised, its two adverts loaded.
    AdsNetworkMediation& StartedMediation() {
        mediation = std::make_unique<AdsNetworkMediation>();
        mediation->Initialize();
        // Adverts load on simulated time, so nothing is ready until the engine has been stepped
        // past the load time. The extra 0.1 s is about six frames of margin.
        Wait(sdk->adSimulation().loadSeconds + 0.1f);
        return *mediation;
    }
    // Callbacks that note which one ran.
    AdCallback Note(const char* what) {
        // The callback keeps the bare pointer, so the text must outlive it, as string literals do.
        // Each run adds an entry, so a callback that ran twice shows up as two.
        return [this, what] { ran.push_back(what); };
    }

    std::unique_ptr<brindle::Engine> engine;
    // These two point at objects reached through the engine and own nothing. Whoever replaces the
    // engine must fetch both again before using them.
    brindle::SdkSystem* sdk = nullptr;
    brindle::RecordingSdks* rec = nullptr;
    std::unique_ptr<AdsNetworkMediation> mediation;
    std::vector<std::string> ran;
};

TEST_F(AdaptersTest, MediationStartsTheSdkWithItsKeyAndLoadsBothUnits) {
    int raised = 0;
    bool applies = false;
    // Connected before the adapter starts, since the event is raised during start-up and a later
    // listener would miss it.
    auto c = AdsNetworkMediation::OnFinishedSdkInitialization().Connect([&](bool a) {
        ++raised;
        applies = a;
    });
    // Set before the start because the SDK's answer on consent is what the event carries to its
    // listeners.
    rec->mediation->consentApplies = true;
    AdsNetworkMediation& m = StartedMediation();
    EXPECT_EQ(rec->mediation->sdkKey(), "mediation-key-for-tests");
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(applies);
    EXPECT_TRUE(m.HasInterstitial());
    EXPECT_TRUE(m.HasRewardedVideo());
    EXPECT_EQ(rec->calls->Count("mediation", "LoadInterstitial"), 1);
    EXPECT_EQ(rec->calls->Named("mediation", "LoadRewardedAd")[0].args[0], "b2c3d4e5f6071829");
    // The handler refers to locals of this test, so it is taken off the event before they go out
    // of scope.
    c.Disconnect();
}

TEST_F(AdaptersTest, ARewardedAdvertCallsExactlyOneCallbackOnce) {
    struct Case {
        const char* name;
        bool watched;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"watched", true, {"completed"}}, Case{"closed early", false, {"failed"}}}) {
        // Each case needs a new recorder and an empty list: the load count below would otherwise
        // go on from the case before.
        TearDown();
        SetUp();
        AdsNetworkMediation& m = StartedMediation();
        ASSERT_TRUE(m.ShowRewardedVideo(Note("completed"), Note("failed")));
        // Showing only starts the advert. The result is not known until the advert ends, so
        // neither callback may have run yet.
        EXPECT_TRUE(ran.empty()) << c.name;
        Frame();
        rec->mediation->EndShowing(c.watched);
        // The extra frames give a second, unwanted callback time to arrive. The whole list is
        // compared, so a repeat would fail the test.
        Frames(3);
        EXPECT_EQ(ran, c.expected) << c.name;
        // One request comes from start-up and one follows the end of the advert, whether it was
        // watched or closed early.
        EXPECT_EQ(rec->calls->Count("mediation", "LoadRewardedAd"), 2)
            << c.name << ": the next one is requested";
    }
}

TEST_F(AdaptersTest, AnAdvertThatFailsToDisplayFailsAndIsRequestedAgain) {
    AdsNetworkMediation& m = StartedMediation();
    // Switched only after the advert has loaded, so the adapter has something to show and the
    // failure comes from the display step. That is why the show call still returns true and the
    // failure arrives through the callback.
    sdk->SetAdAvailability(brindle::AdAvailability::Fail);
    ASSERT_TRUE(m.ShowInterstitial(Note("completed"), Note("failed")));
    Frame();
    EXPECT_EQ(ran, std::vector<std::string>{"failed"});
    EXPECT_TRUE(brindle::Log::Contains("Couldn't display an interstitial ad. Error Code: " +
                                       std::to_string(brindle::IAdMediationSdk::kDisplayFailed)));
    // The first request was made at start-up, the second because the failed advert has to be
    // replaced.
    EXPECT_EQ(rec->calls->Count("mediation", "LoadInterstitial"), 2);
}

TEST_F(AdaptersTest, NoAdvertLoadedMeansNoShowAndANewRequest) {
    // Set before the start this time, so the loads themselves fail and no advert is ever ready.
    sdk->SetAdAvailability(brindle::AdAvailability::Unavailable);
    AdsNetworkMediation& m = StartedMediation();
    EXPECT_FALSE(m.ShowRewardedVideo(Note("completed"), Note("failed")));
    EXPECT_TRUE(ran.empty()) << "the caller decides what a refusal means";
    // The count is read here instead of being fixed, so the check below measures just the request
    // that follows the failed load.
    const int asked = rec->calls->Count("mediation", "LoadRewardedAd");
    Wait(sdk->adSimulation().failedLoadSeconds);
    EXPECT_TRUE(brindle::Log::Contains("Couldn't load rewarded ad. Error Code: 204"));
    EXPECT_EQ(rec->calls->Count("mediation", "LoadRewardedAd"), asked + 1) << "a failed load is retried";
}

TEST_F(AdaptersTest, EventsOfOtherUnitsAreNotThisAdvertsEnd) {
    AdsNetworkMediation& m = StartedMediation();
    ASSERT_TRUE(m.ShowRewardedVideo(Note("completed"), Note("failed")));
    // Both events arrive while this advert is on screen but carry another unit's id. An adapter
    // that skipped the id check would take them for a reward and a close.
    rec->mediation->events().rewardedHidden.Emit("some-other-unit");
    rec->mediation->events().rewardReceived.Emit("some-other-unit", "coins", 5);
    EXPECT_TRUE(ran.empty());
    rec->mediation->EndShowing(true);
    EXPECT_EQ(ran, std::vector<std::string>{"completed"});
}

TEST_F(AdaptersTest, ConsentIsHeldByTheSdk) {
    // No adapter is made in this test: consent is set and read through static calls that reach the
    // SDK directly, and the first check looks at the SDK itself.
    AdsNetworkMediation::SetHasUserConsent(true);
    EXPECT_TRUE(rec->mediation->HasUserConsent());
    EXPECT_TRUE(AdsNetworkMediation::HasUserConsent());
    AdsNetworkMediation::SetHasUserConsent(false);
    EXPECT_FALSE(AdsNetworkMediation::HasUserConsent());
}

TEST_F(AdaptersTest, BannersAreMadeAtTheBottomAndDestroyedWhenHidden) {
    AdsNetworkMediation& m = StartedMediation();
    m.ShowBanner();
    EXPECT_EQ(rec->calls->Named("mediation", "CreateBanner")[0].args,
              (std::vector<std::string>{"c3d4e5f60718293a", "BottomCenter"}));
    EXPECT_TRUE(rec->mediation->BannerVisible("c3d4e5f60718293a"));
    // Hiding removes the banner from the SDK altogether, so the check is on its existence and not
    // just its visibility.
    m.HideBanner();
    EXPECT_FALSE(rec->mediation->BannerExists("c3d4e5f60718293a"));
}

TEST_F(AdaptersTest, TheVendorAdapterPaysARewardedVideoOnlyWhenFinished) {
    struct Case {
        bool rewarded;
        brindle::AdAvailability mode;
        bool watched;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, brindle::AdAvailability::Available, true, {"completed"}},
        {true, brindle::AdAvailability::Available, false, {"failed"}},      // skipped: no reward
        {false, brindle::AdAvailability::Available, false, {"completed"}},  // a skipped interstitial is done
        {true, brindle::AdAvailability::Fail, true, {"failed"}},            // a failure still ends the advert
        {false, brindle::AdAvailability::Fail, true, {"failed"}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // The adapter takes the game id when it is constructed, so the id must be set before this
        // line. Being local to the loop body, it is destroyed before the next TearDown drops the
        // engine.
        AdsNetworkVendorAds vendor;
        EXPECT_EQ(vendor.gameId, "4817263");
        vendor.Initialize();
        Wait(sdk->adSimulation().loadSeconds + 0.05f);
        ASSERT_TRUE(c.rewarded ? vendor.HasRewardedVideo() : vendor.HasInterstitial());
        // Changed after loading, so the Fail rows still pass the readiness check above and fail
        // only when the advert is shown.
        sdk->SetAdAvailability(c.mode);
        bool shown = c.rewarded ? vendor.ShowRewardedVideo(Note("completed"), Note("failed"))
                                : vendor.ShowInterstitial(Note("completed"), Note("failed"));
        ASSERT_TRUE(shown);
        if (c.mode == brindle::AdAvailability::Available) {
            // The refused call must not run its callbacks: an entry of "second" would break the
            // comparison of the whole list below.
            EXPECT_FALSE(vendor.ShowRewardedVideo(Note("second"), Note("second"))) << "one advert at a time";
        }
        rec->vendorAds->EndShowing(c.watched);
        Frame();
        EXPECT_EQ(ran, c.expected) << (c.rewarded ? "rewarded " : "interstitial ")
                                   << brindle::AdAvailabilityName(c.mode)
                                   << (c.watched ? " watched" : " skipped");
        EXPECT_EQ(rec->vendorAds->gameId(), "4817263");
    }
}

// ---- the ads manager's default path -------------------------------------------------------

class DefaultPathTest : public AdaptersTest {
protected:
    // Starts everything through Plover, initialises the vendor SDK directly as well, and then
    // waits for the loads. ANewSdkSystemIsANewRun calls Plover::Initialize by itself where it
    // counts initialisations.
    void StartSdk() {
        Plover::Initialize("3f9c2a7d41b84e06a5d1c8e29f7b0a64", false);
        rec->vendorAds->Initialize("4817263", false);
        Wait(sdk->adSimulation().loadSeconds + 0.1f);
    }
};

TEST_F(DefaultPathTest, BeforeStartNothingShows) {
    // Before the start the manager refuses with a log line and runs neither callback, not even the
    // failure one.
    EXPECT_FALSE(AdsManager::ShowInterstitial(Note("completed"), Note("failed")));
    EXPECT_FALSE(AdsManager::HasRewardedVideo());
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(brindle::Log::Contains("Ads Manager is not initialized!"));
}

TEST_F(DefaultPathTest, TheAdaptersAreMadeOnceVendorFirst) {
    StartSdk();
    auto bundle = AdsManager::GetCachedComponentsBundle();
    ASSERT_EQ(bundle.AdsNetworks->size(), 2u);
    EXPECT_NE(dynamic_cast<AdsNetworkVendorAds*>((*bundle.AdsNetworks)[0]), nullptr);
    EXPECT_NE(dynamic_cast<AdsNetworkMediation*>((*bundle.AdsNetworks)[1]), nullptr);
    EXPECT_EQ(bundle.RewardedVideos->size(), 2u);
    // A second call must not add another pair of adapters, so the count stays at two.
    AdsManager::Initialize();
    EXPECT_EQ(AdsManager::adapters().size(), 2u);
    EXPECT_TRUE(PloverAdsManager::Initialized());
}

TEST_F(DefaultPathTest, WhenNoAdapterCanShowFailedRunsOnce) {
    sdk->SetAdAvailability(brindle::AdAvailability::Unavailable);
    StartSdk();
    // A single adapter that refuses runs no callback, but here the refusal is turned into a call
    // of the failure callback. It runs once for the whole request, not once for each of the two
    // adapters.
    EXPECT_FALSE(PloverAdsManager::ShowRewardedVideo(Note("completed"), Note("failed")));
    EXPECT_EQ(ran, std::vector<std::string>{"failed"});
}

TEST_F(DefaultPathTest, AnyAdapterThatCanShowDoes) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        TearDown();
        SetUp();
        // The random generator belongs to the engine, so it is seeded after SetUp has made a new
        // one. Several seeds vary which adapter is tried first.
        brindle::Random::Seed(seed);
        StartSdk();
        ASSERT_TRUE(PloverAdsManager::ShowRewardedVideo(Note("completed"), Note("failed"))) << seed;
        // For two booleans, being different means that one is true and the other false, so this
        // rules out both no advert and two at once.
        EXPECT_NE(rec->mediation->IsShowing(), rec->vendorAds->IsShowing())
            << "exactly one advert is on screen";
    }
}

TEST_F(DefaultPathTest, InterstitialsArePacedOnTheGameClock) {
    StartSdk();
    EXPECT_FALSE(PloverAdsManager::ShowInterstitial(Note("completed"), Note("failed"), "AfterGame"))
        << "none in the first minute";
    // A refusal because of pacing still runs the failure callback, so the game is not left waiting
    // for an answer.
    EXPECT_EQ(ran, std::vector<std::string>{"failed"});
    while (brindle::Time::time() < PloverAdsManager::kDefaultFirstInterstitial) engine->Step(1.0f);
    EXPECT_TRUE(PloverAdsManager::HasInterstitial("AfterGame"));
    ASSERT_TRUE(PloverAdsManager::ShowInterstitial(Note("completed"), Note("failed"), "AfterGame"));
    // Either adapter may have shown the advert, so both SDKs are told to end theirs.
    rec->mediation->EndShowing(true);
    rec->vendorAds->EndShowing(true);
    Frame();
    ran.clear();
    EXPECT_FALSE(PloverAdsManager::ShowInterstitial(Note("completed"), Note("failed"), "AfterGame"))
        << "then at most one every two minutes";
    const float next = PloverAdsManager::NextInterstitialsTimesMap().at("AfterGame");
    // Only one frame has passed since the show, so the time left is almost the full delay, and the
    // tolerance of 1.1 s easily covers the difference.
    EXPECT_NEAR(next - brindle::Time::time(), PloverAdsManager::kDefaultInterstitialDelay, 1.1f);
}

TEST_F(DefaultPathTest, ANewSdkSystemIsANewRun) {
    StartSdk();
    ASSERT_EQ(rec->calls->Count("mediation", "Initialize"), 1);
    // The old engine is destroyed before the new one is made, so the two never exist together. The
    // sdk and rec pointers are invalid until they are fetched again below.
    engine.reset();
    engine = std::make_unique<brindle::Engine>();
    sdk = &engine->AddSystem(brindle::SdkSystem::Recording());
    rec = sdk->recording();
    // The new engine knows nothing of the last run, so nothing is left to reset by hand.
    EXPECT_FALSE(Plover::Initialized());
    EXPECT_FALSE(PloverAdsManager::Initialized());
    EXPECT_TRUE(AdsManager::adapters().empty());
    EXPECT_TRUE(PloverAdsManager::NextInterstitialsTimesMap().empty());
    EXPECT_EQ(AdsNetworkMediation::AdUnitId(AdsUnits::Rewarded), "_rewarded_unit_");
    EXPECT_EQ(AdsNetworkVendorAds::GameId(), "");
    Plover::Initialize("3f9c2a7d41b84e06a5d1c8e29f7b0a64", false);
    ASSERT_EQ(AdsManager::adapters().size(), 2u);
    // The recorder is new as well, so a count of one belongs to this run and is not left over from
    // the first.
    EXPECT_EQ(rec->calls->Count("mediation", "Initialize"), 1)
        << "the adapters are made again for the new SDKs";
    EXPECT_EQ(rec->calls->Count("vendor_ads", "Initialize"), 1);
    Wait(sdk->adSimulation().loadSeconds + 0.1f);
    EXPECT_TRUE(PloverAdsManager::HasRewardedVideo());
}

}  // namespace
