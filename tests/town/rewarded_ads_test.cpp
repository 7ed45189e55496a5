/*
 * Checks how the town behaves around rewarded and interstitial adverts, using a simulated ad SDK.
 * Each test starts from a saved, finished town with an advert already loaded, asks for one and
 * ends it with EndAd. What counts is the answer given to the callback, and that the time scale and
 * adIsPlaying return to normal however the advert ends. Recorded analytics events and SDK calls
 * show whether an advert was really started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/net/connectivity.h"
#include "services/audio_manager.h"
#include "services/services_test_support.h"
#include "town/rewarded_ads.h"
#include "town/save_system.h"

using namespace services_test;

namespace {

class RewardedAdsTest : public TownServicesTest {
protected:
    // The order matters: the record is written before the town loads it, and the wait lets the
    // simulated advert finish loading. The recorded calls are cleared last, so tests count only
    // their own.
    void SetUp() override {
        TownServicesTest::SetUp();
        brindle::Random::Seed(7);
        GameData d = Finished(brindle::DateTime::Now());
        d.miniGamesPlayed = 5;
        WriteSave(d);
        LoadTown();
        ads = gc->rewardedAds.get();
        ASSERT_NE(ads, nullptr);
        Wait(sdk->adSimulation().loadSeconds + 0.1f);
        rec->calls->Clear();
    }
    std::vector<std::string> Events() { return rec->analytics->eventNames(); }

    RewardedAds* ads = nullptr;
    // SetUp does not empty this, so a test that loops over cases clears it before each request.
    std::vector<bool> results;
};

TEST_F(RewardedAdsTest, AWatchedAdvertStopsTheGameThenPaysAndResumes) {
    for (bool watched : {true, false}) {
        results.clear();
        ads->ShowRewardedVideo([this](bool r) { results.push_back(r); });
        ASSERT_TRUE(AnyAdShowing());
        EXPECT_EQ(brindle::Time::timeScale(), 0.0f);
        EXPECT_TRUE(gc->adIsPlaying);
        EXPECT_EQ(Events().back(), "Ad_rewarded_watch");
        // No answer may come while the advert is still on screen; the reward depends on how it
        // ends.
        EXPECT_TRUE(results.empty());
        EndAd(watched);
        EXPECT_EQ(results, std::vector<bool>{watched}) << (watched ? "watched" : "closed early: no reward");
        EXPECT_EQ(brindle::Time::timeScale(), 1.0f);
        EXPECT_FALSE(gc->adIsPlaying);
        Wait(sdk->adSimulation().loadSeconds + 0.1f);  // the next advert loads
    }
}

TEST_F(RewardedAdsTest, WithoutAnAdvertTheAnswerIsNoAndTheGameNeverStops) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int framesBeforeAnswer;  // 0: answered inside the call
    };
    const Case cases[] = {
        {"unavailable", [this] { sdk->SetAdAvailability(brindle::AdAvailability::Unavailable); }, 0},
        {"offline", [] { brindle::Connectivity::SetOverride(false); }, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a new town and SDK. The arrange steps capture the fixture and not the SDK
        // pointer, so they act on the new one.
        TearDown();
        SetUp();
        c.arrange();
        if (std::string(c.name) == "unavailable") {
            // What was loaded before is used up first.
            ads->ShowRewardedVideo([](bool) {});
            EndAd(true);
            ads->ShowRewardedVideo([](bool) {});
            EndAd(true);
        }
        results.clear();
        // Counted after the leftover adverts have been used up, because those record events of
        // their own.
        const size_t events = Events().size();
        ads->ShowRewardedVideo([this](bool r) { results.push_back(r); });
        // Checked without running a frame, so the refusal must be given inside the call.
        EXPECT_EQ(results, std::vector<bool>{false}) << c.name;
        EXPECT_EQ(brindle::Time::timeScale(), 1.0f) << c.name;
        EXPECT_FALSE(gc->adIsPlaying) << c.name;
        EXPECT_EQ(Events().size(), events) << c.name << ": no advert started";
    }
}

TEST_F(RewardedAdsTest, AnAdvertThatFailsOnScreenEndsWithNoAndResumes) {
    // The advert loaded in SetUp is ready, so the request is accepted and the failure comes only
    // at showing. The answer then arrives within a few frames, and the stopped clock must be
    // released as well.
    sdk->SetAdAvailability(brindle::AdAvailability::Fail);
    ads->ShowRewardedVideo([this](bool r) { results.push_back(r); });
    Frames(3);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(brindle::Time::timeScale(), 1.0f);
    EXPECT_FALSE(gc->adIsPlaying);
}

TEST_F(RewardedAdsTest, WithAdvertsSwitchedOffTheRewardIsGivenAtOnce) {
    gc->SetDebugAdsOff(true);
    ads->ShowRewardedVideo([this](bool r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector<bool>{true});
    // Neither ad provider may be called: the reward comes without any advert being shown.
    EXPECT_EQ(rec->calls->Count("mediation", "ShowRewardedAd") + rec->calls->Count("vendor_ads", "Show"), 0);
}

TEST_F(RewardedAdsTest, SoundsPauseWhileTheAdvertPlays) {
    AudioManager* am = AudioManager::Find();
    am->PlayMusic();
    ASSERT_TRUE(am->backgroundMusic->isPlaying());
    ads->ShowRewardedVideo([](bool) {});
    EXPECT_FALSE(am->backgroundMusic->isPlaying());
    EndAd(true);
    EXPECT_TRUE(am->backgroundMusic->isPlaying());
}

TEST_F(RewardedAdsTest, TheInterstitialAfterAGameNeedsFiveGamesAnOnlineDeviceAndItsTime) {
    const int32_t before = gc->ConversionValue();
    ads->ShowInterstitialAd(RewardedAds::kAfterGame);
    EXPECT_FALSE(AnyAdShowing()) << "not in the first minute of play";
    while (brindle::Time::time() < 61.0f) Frame(1.0f);

    // From here one condition is broken at a time, first the game count and then the connection,
    // so each refusal has a single cause.
    gc->gameData.miniGamesPlayed = 4;
    ads->ShowInterstitialAd(RewardedAds::kAfterGame);
    EXPECT_FALSE(AnyAdShowing()) << "only past the fourth minigame";
    gc->gameData.miniGamesPlayed = 5;
    brindle::Connectivity::SetOverride(false);
    ads->ShowInterstitialAd(RewardedAds::kAfterGame);
    EXPECT_FALSE(AnyAdShowing()) << "only online";
    // Removes the override, so the device counts as online again for the request that should
    // succeed.
    brindle::Connectivity::SetOverride(std::nullopt);

    ads->ShowInterstitialAd(RewardedAds::kAfterGame);
    ASSERT_TRUE(AnyAdShowing());
    EXPECT_TRUE(gc->adIsPlaying);
    // A rise of exactly one also shows that the three refused requests above did not count.
    EXPECT_EQ(gc->ConversionValue(), before + 1);
    EXPECT_EQ(gc->saveSystem->Load().conversionValue, before + 1);
    EXPECT_EQ(Events().back(), "Ad_interstitial_watch");
    EndAd(false);
    EXPECT_FALSE(gc->adIsPlaying);
    EXPECT_EQ(brindle::Time::timeScale(), 1.0f);
}

TEST_F(RewardedAdsTest, AComponentGoneBeforeItsAdvertEndsStillLeavesTheGameRunning) {
    ads->ShowRewardedVideo([this](bool r) { results.push_back(r); });
    ASSERT_EQ(brindle::Time::timeScale(), 0.0f);
    brindle::Node::Destroy(ads);
    // Lets the removal take effect before the advert ends. `ads` must not be used after this, and
    // time has to be restarted without the component that stopped it.
    Frame();
    EndAd(true);
    EXPECT_EQ(brindle::Time::timeScale(), 1.0f);
    EXPECT_FALSE(gc->adIsPlaying);
}

}  // namespace
