/*
 * Plays adverts through two recording ad SDKs, mediation and vendor, and checks which results come
 * back, how often and in what order. Mediation raises events, which the fixture turns into short
 * texts in `events`; vendor adverts answer a show through its callback. The usual path is to start
 * the SDK, step frames until the load time has passed, show the advert, and end it by hand with
 * EndShowing(). SetAdAvailability() changes the outcome, and the moment of that call matters: a
 * loaded advert can still fail to show, and a load under way can still come back empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/recording_sdks.h"
#include "sdk_test_support.h"

using namespace brindle;
using namespace brindle::sdktest;

namespace {

// Everything the mediation SDK raised, as "event(unit[, code])" texts in order.
class MediationTest : public SdkTest {
protected:
    // Connects the handlers that fill `events`. Interstitial texts start with i and rewarded ones
    // with r, followed by the unit and, for failures, the code. The connections go into `keep`, so
    // they last beyond this function.
    void SetUp() override {
        SdkTest::SetUp();
        sdk = &UseRecording();
        m = sdk->recording()->mediation;
        auto& e = m->events();
        keep.emplace_back(e.initialized.Connect(
            [this](bool applies) { Seen(std::string("initialized ") + (applies ? "applies" : "not")); }));
        keep.emplace_back(e.interstitialLoaded.Connect([this](std::string u) { Seen("iLoaded " + u); }));
        keep.emplace_back(e.interstitialLoadFailed.Connect(
            [this](std::string u, int c) { Seen("iLoadFailed " + u + " " + std::to_string(c)); }));
        keep.emplace_back(
            e.interstitialDisplayed.Connect([this](std::string u) { Seen("iDisplayed " + u); }));
        keep.emplace_back(e.interstitialDisplayFailed.Connect(
            [this](std::string u, int c) { Seen("iDisplayFailed " + u + " " + std::to_string(c)); }));
        keep.emplace_back(e.interstitialHidden.Connect([this](std::string u) { Seen("iHidden " + u); }));
        keep.emplace_back(e.rewardedLoaded.Connect([this](std::string u) { Seen("rLoaded " + u); }));
        keep.emplace_back(e.rewardedLoadFailed.Connect(
            [this](std::string u, int c) { Seen("rLoadFailed " + u + " " + std::to_string(c)); }));
        keep.emplace_back(e.rewardedDisplayed.Connect([this](std::string u) { Seen("rDisplayed " + u); }));
        keep.emplace_back(e.rewardedDisplayFailed.Connect(
            [this](std::string u, int c) { Seen("rDisplayFailed " + u + " " + std::to_string(c)); }));
        keep.emplace_back(e.rewardedHidden.Connect([this](std::string u) { Seen("rHidden " + u); }));
        // The second string is not recorded; the text holds the unit and the amount, as in "reward
        // R 1".
        keep.emplace_back(e.rewardReceived.Connect(
            [this](std::string u, std::string, int n) { Seen("reward " + u + " " + std::to_string(n)); }));
    }
    void Seen(std::string s) { events.push_back(std::move(s)); }
    // Started, and a rewarded advert loaded for "R".
    void ReadyRewarded() {
        // A load before Initialize() fails, and the start itself is complete only after a frame.
        m->Initialize("key");
        Frame();
        m->LoadRewardedAd("R");
        Wait(sdk->adSimulation().loadSeconds);
        ASSERT_TRUE(m->IsRewardedAdReady("R"));
        // Drops the start and load events, so a test compares only what its own steps raise.
        events.clear();
    }

    SdkSystem* sdk = nullptr;
    RecordingAdMediationSdk* m = nullptr;
    std::vector<std::string> events;
    std::vector<ScopedConnection> keep;
};

TEST_F(MediationTest, StartingAnswersOnALaterFrameWithTheConsentAnswer) {
    for (bool applies : {true, false}) {
        events.clear();
        // Each consent answer needs an SDK that has not started, hence a new engine and set.
        // `events` belongs to the fixture and outlives them, so it is cleared separately. The
        // TearDown() that gtest runs pairs with the last SetUp().
        TearDown();
        SetUp();
        m->consentApplies = applies;
        m->Initialize("Kx7Qm2Vb9Lw4Rt6Yp1Zs8Nd3");
        EXPECT_FALSE(m->IsInitialized());
        EXPECT_TRUE(events.empty()) << "no answer inside the call";
        Frame();
        EXPECT_TRUE(m->IsInitialized());
        EXPECT_EQ(events,
                  std::vector<std::string>{std::string("initialized ") + (applies ? "applies" : "not")});
        EXPECT_EQ(m->sdkKey(), "Kx7Qm2Vb9Lw4Rt6Yp1Zs8Nd3");
        // The call log masks the 24-character key, while sdkKey() gives it back whole.
        EXPECT_EQ(sdk->recording()->calls->calls().front().Text(),
                  "mediation.Initialize(Kx7Q\xE2\x80\xA6(24))");
    }
}

TEST_F(MediationTest, ARewardedAdvertWatchedToTheEndGrantsItsRewardBeforeItCloses) {
    ReadyRewarded();
    m->ShowRewardedAd("R");
    EXPECT_TRUE(m->IsShowing());
    EXPECT_FALSE(m->IsRewardedAdReady("R")) << "an advert is shown once";
    Frame();
    // No frame passes before the check: the reward and the close are raised inside this call, in
    // that order.
    m->EndShowing(true);
    EXPECT_EQ(events, (std::vector<std::string>{"rDisplayed R", "reward R 1", "rHidden R"}));
    EXPECT_FALSE(m->IsShowing());
}

TEST_F(MediationTest, ARewardedAdvertClosedEarlyOnlyCloses) {
    ReadyRewarded();
    m->ShowRewardedAd("R");
    Frame();
    m->EndShowing(false);
    EXPECT_EQ(events, (std::vector<std::string>{"rDisplayed R", "rHidden R"}));
}

TEST_F(MediationTest, FailModeLoadsButFailsToDisplayAndUsesTheAdvertUp) {
    ReadyRewarded();
    // Set after the load, so the advert was ready and the failure comes from showing it.
    sdk->SetAdAvailability(AdAvailability::Fail);
    m->ShowRewardedAd("R");
    EXPECT_FALSE(m->IsShowing());
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"rDisplayFailed R " +
                                               std::to_string(IAdMediationSdk::kDisplayFailed)});
    EXPECT_FALSE(m->IsRewardedAdReady("R"));
}

TEST_F(MediationTest, UnavailableModeFindsNoAdvertAfterTheNetworkGivesUp) {
    sdk->SetAdAvailability(AdAvailability::Unavailable);
    m->Initialize("key");
    Frame();
    events.clear();
    m->LoadInterstitial("I");
    m->LoadInterstitial("I");  // one request at a time
    // Stops 0.1 s short of the give-up time to show that nothing is raised early; the 0.2 s below
    // then passes it by 0.1 s.
    Wait(sdk->adSimulation().failedLoadSeconds - 0.1f);
    EXPECT_TRUE(events.empty());
    Wait(0.2f);
    // One entry for two requests: the second adds no failure of its own.
    EXPECT_EQ(events, std::vector<std::string>{"iLoadFailed I " + std::to_string(IAdMediationSdk::kNoFill)});
    EXPECT_FALSE(m->IsInterstitialReady("I"));
}

TEST_F(MediationTest, SwitchingAdvertsOffWhileALoadIsOutFailsThatLoad) {
    m->Initialize("key");
    Frame();
    events.clear();
    m->LoadInterstitial("I");
    // Adverts were available when the load was asked for, so its result is not fixed at the
    // request.
    sdk->SetAdAvailability(AdAvailability::Unavailable);
    Wait(sdk->adSimulation().loadSeconds + 0.05f);
    EXPECT_EQ(events, std::vector<std::string>{"iLoadFailed I " + std::to_string(IAdMediationSdk::kNoFill)});
}

TEST_F(MediationTest, ShowingWhatIsNotLoadedOrASecondAdvertFailsToDisplay) {
    ReadyRewarded();
    m->ShowInterstitial("I");  // never loaded
    m->ShowRewardedAd("R");
    // The first advert is used up but still on screen. Loading another meanwhile is allowed, so
    // the second show fails for being second, not for lack of an advert.
    m->LoadRewardedAd("R");
    Wait(sdk->adSimulation().loadSeconds);
    m->ShowRewardedAd("R");  // one advert on screen at a time
    EXPECT_NE(std::find(events.begin(), events.end(),
                        "iDisplayFailed I " + std::to_string(IAdMediationSdk::kNotReady)),
              events.end());
    // The count goes from 0 to 1 across one frame: a refused show is reported later, not inside
    // the call.
    EXPECT_EQ(std::count(events.begin(), events.end(),
                         "rDisplayFailed R " + std::to_string(IAdMediationSdk::kNotReady)),
              0);
    Frame();
    EXPECT_EQ(std::count(events.begin(), events.end(),
                         "rDisplayFailed R " + std::to_string(IAdMediationSdk::kNotReady)),
              1);
    EXPECT_TRUE(m->IsShowing()) << "the advert already on screen goes on";
}

TEST_F(MediationTest, LoadsBeforeStartingFail) {
    // Initialize() was not called, so the code is kNotReady and not the kNoFill of a network
    // without adverts.
    m->LoadRewardedAd("R");
    Frame();
    EXPECT_EQ(events,
              std::vector<std::string>{"rLoadFailed R " + std::to_string(IAdMediationSdk::kNotReady)});
}

TEST_F(MediationTest, BannersAreEmptyWhenNoAdvertCanBeHad) {
    m->CreateBanner("B", BannerPosition::BottomCenter, Color::Black());
    m->ShowBanner("B");
    EXPECT_TRUE(m->BannerVisible("B"));
    sdk->SetAdAvailability(AdAvailability::Unavailable);
    // Shown again after the switch, the same banner ends up not visible, without a frame or a call
    // to Initialize().
    m->ShowBanner("B");
    EXPECT_FALSE(m->BannerVisible("B"));
    m->DestroyBanner("B");
    EXPECT_FALSE(m->BannerExists("B"));
    Log::ClearCapture();
    m->ShowBanner("B");
    EXPECT_TRUE(Log::Contains("never created"));
}

using VendorTest = SdkTest;

TEST_F(VendorTest, EachShowReportsExactlyOneResult) {
    struct Case {
        AdAvailability mode;
        std::optional<bool> watched;  // set: the advert shows and ends this way
        VendorAdResult expected;
    };
    const Case cases[] = {
        {AdAvailability::Available, true, VendorAdResult::Finished},
        {AdAvailability::Available, false, VendorAdResult::Skipped},
        {AdAvailability::Fail, std::nullopt, VendorAdResult::Failed},
    };
    for (const Case& c : cases) {
        // Each case needs a service that has not started yet, as the first readiness check depends
        // on it.
        TearDown();
        SetUp();
        SdkSystem& s = UseRecording();
        RecordingVendorAdsSdk* v = s.recording()->vendorAds;
        v->Initialize("4817263", false);
        EXPECT_FALSE(v->IsReady("rewardedVideo")) << "ready once the service has started";
        Wait(s.adSimulation().loadSeconds);
        ASSERT_TRUE(v->IsReady("rewardedVideo"));
        // Changed only once the advert is ready, so the Fail case reaches Show() and fails there.
        s.SetAdAvailability(c.mode);
        std::vector<VendorAdResult> results;
        v->Show("rewardedVideo", [&](VendorAdResult r) { results.push_back(r); });
        if (c.watched) {
            EXPECT_TRUE(v->IsShowing());
            EXPECT_FALSE(v->IsReady("rewardedVideo")) << "nothing else shows meanwhile";
            v->EndShowing(*c.watched);
        }
        // A result may come a frame late, and the further frame would bring out a duplicate.
        Frames(2);
        EXPECT_EQ(results, std::vector<VendorAdResult>{c.expected}) << AdAvailabilityName(c.mode);
        EXPECT_FALSE(v->IsShowing());
    }
}

TEST_F(VendorTest, UnavailableMeansNeverReadyAndAShowAnywayFails) {
    SdkSystem& s = UseRecording();
    s.SetAdAvailability(AdAvailability::Unavailable);
    RecordingVendorAdsSdk* v = s.recording()->vendorAds;
    v->Initialize("4817263", false);
    Wait(1);
    EXPECT_FALSE(v->IsReady("video"));
    std::vector<VendorAdResult> results;
    v->Show("video", [&](VendorAdResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty()) << "reported on a later frame";
    Frame();
    EXPECT_EQ(results, std::vector<VendorAdResult>{VendorAdResult::Failed});
    // A show that fails is still a call, so the log counts it.
    EXPECT_EQ(s.recording()->calls->Count("vendor_ads", "Show"), 1);
}

}  // namespace
