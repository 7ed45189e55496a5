#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plover/ads_network_mediation.h"
#include "services/analytics.h"
#include "services/analytics_consent.h"
#include "services/gdpr.h"
#include "services_test_support.h"
#include "town/save_system.h"

using namespace services_test;

namespace {

class ConsentTest : public TownServicesTest {
protected:
    // Reads the record back from storage instead of asking the live game, so it shows that a
    // change was saved and not merely made in memory.
    bool SavedTracking() { return gc->saveSystem->Load().tracking; }
    // What the town reports in a few of its ways: a named event, a minigame's progression and
    // the app's return from the background (its activation, which may first start the SDK).
    void Report(const std::string& event) {
        Analytics::SendEvent(event);
        ProgressionAnalytics::Start("Biome_Forest", 0);
        // A pause followed by a resume stands for one return to the app. With consent given, each
        // Report therefore adds one ActivateApp call.
        engine->SendPause(true);
        engine->SendPause(false);
        Frames(2);
    }
    // Every call that carries an event out of the game, in order.
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (auto& c : rec->calls->calls()) {
            const std::string t = c.Text();
            // Searching with rfind from position 0 can match only at the start of the text, so
            // this is a prefix test.
            if (t.rfind("analytics.LogEvent", 0) == 0 || t.rfind("progression.AddProgressionEvent", 0) == 0 ||
                t.rfind("attribution.SendEvent", 0) == 0)
                out.push_back(t);
        }
        return out;
    }
    // Counted separately because Sent() leaves out app_events calls.
    int Activations() { return rec->calls->Count("app_events", "ActivateApp"); }
    // What one Report must send, in order. Sent() also picks up attribution events and none is
    // listed here, so one slipping out would fail the comparison.
    static std::vector<std::string> Reported(const std::string& event) {
        return {"analytics.LogEvent(" + event + ")",
                "progression.AddProgressionEvent(Start, Biome_Forest, 0)"};
    }
};

TEST_F(ConsentTest, WhereConsentAppliesANewPlayerSeesTheDialogAndClosingItTurnsTrackingOn) {
    rec->mediation->consentApplies = true;
    LoadTown();
    Frame();
    ASSERT_TRUE(rec->consent->IsShowing());
    EXPECT_EQ(rec->consent->termsUrl(), settings.termsOfServiceUrl);
    EXPECT_EQ(rec->consent->privacyUrl(), settings.privacyPolicyUrl);
    EXPECT_FALSE(gc->Tracking()) << "nothing changes until the player closes it";

    // Clearing the capture here makes the count of one below cover the closing of the dialog
    // alone.
    brindle::Log::ClearCapture();
    ASSERT_TRUE(rec->consent->Close());
    EXPECT_TRUE(gc->Tracking());
    EXPECT_TRUE(SavedTracking()) << "saved at once";
    EXPECT_TRUE(rec->mediation->HasUserConsent());
    EXPECT_EQ(brindle::Log::Count("Policy Accepted"), 1);
    EXPECT_TRUE(brindle::Log::Contains("TRACKING True"));
}

TEST_F(ConsentTest, WhereItDoesNotApplyTrackingTurnsOnWithoutADialog) {
    rec->mediation->consentApplies = false;
    LoadTown();
    Frames(3);
    EXPECT_FALSE(rec->consent->IsShowing());
    // IsShowing tells only the present state. The call count also rules out a dialog that opened
    // and closed again within the three frames.
    EXPECT_EQ(rec->calls->Count("consent", "Show"), 0);
    EXPECT_TRUE(gc->Tracking());
    EXPECT_TRUE(SavedTracking());
    EXPECT_TRUE(rec->mediation->HasUserConsent());
}

TEST_F(ConsentTest, TheDecisionIsTakenOnceAtTheFirstStartOnly) {
    // A finished save makes this a returning player. Tracking is off in it, so a first-start
    // decision taken by mistake would show up as a dialog or as tracking turned on.
    GameData d = Finished(brindle::DateTime::Now());
    d.tracking = false;
    WriteSave(d);
    LoadTown();
    Frames(3);
    EXPECT_EQ(rec->calls->Count("consent", "Show"), 0);
    EXPECT_FALSE(gc->Tracking()) << "a returning player keeps the answer of the record";
}

TEST_F(ConsentTest, AReturningPlayersAnswerReachesTheMediationSdk) {
    GameData d = Finished(brindle::DateTime::Now());
    d.tracking = true;
    WriteSave(d);
    LoadTown();
    EXPECT_TRUE(rec->mediation->HasUserConsent()) << "the SDK starts each run without it";
}

TEST_F(ConsentTest, AcceptingAgainNeverTurnsTrackingOff) {
    rec->mediation->consentApplies = true;
    LoadTown();
    Frame();
    gc->ToggleTracking();  // already on by another way
    ASSERT_TRUE(gc->Tracking());
    // Tracking is already on here, so closing the dialog must set it rather than flip it. A flip
    // would take it from true to false and lose the player's consent.
    ASSERT_TRUE(rec->consent->Close());
    EXPECT_TRUE(gc->Tracking());
    EXPECT_TRUE(SavedTracking());
    EXPECT_TRUE(rec->mediation->HasUserConsent());
}

TEST_F(ConsentTest, WhereConsentAppliesNoAnalyticsLeaveBeforeTheAnswerAndWhatWasKeptFollowsIt) {
    rec->mediation->consentApplies = true;
    LoadTown();
    Frames(3);
    ASSERT_TRUE(rec->consent->IsShowing());
    Report("Click_town");
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << "nothing leaves before the answer";
    EXPECT_EQ(rec->calls->Count("app_events", "Init"), 0);
    EXPECT_EQ(Activations(), 0);
    EXPECT_FALSE(rec->analytics->collectionEnabled());
    // Unknown and Refused both hold reports back, but differ in what happens next: under Unknown
    // they wait for the answer, under Refused they are thrown away.
    EXPECT_EQ(AnalyticsConsent::Current(), AnalyticsConsent::Answer::Unknown);

    ASSERT_TRUE(rec->consent->Close());
    Frames(2);
    EXPECT_TRUE(rec->analytics->collectionEnabled());
    std::vector<std::string> kept{"analytics.LogEvent(First_Open)"};  // the tutorial's first event
    // The full expected order is First_Open, then Click_town, then the start of the Biome_Forest
    // progression, just as they were made before the answer.
    for (const std::string& r : Reported("Click_town")) kept.push_back(r);
    EXPECT_EQ(Sent(), kept) << "kept, and sent in the order made";
    EXPECT_EQ(Activations(), 2) << "the wake's and the return's";
    // Without this the second comparison would also contain the reports that had been kept and
    // sent.
    rec->calls->Clear();
    Report("Click_vault");
    EXPECT_EQ(Sent(), Reported("Click_vault")) << "from now on reports leave at once";
    EXPECT_EQ(Activations(), 1);
}

TEST_F(ConsentTest, WhereConsentDoesNotApplyAnalyticsFollowTheMediationSdksWord) {
    rec->mediation->consentApplies = false;
    LoadTown();
    Frames(3);
    EXPECT_FALSE(rec->consent->IsShowing());
    EXPECT_EQ(AnalyticsConsent::Current(), AnalyticsConsent::Answer::Given);
    EXPECT_TRUE(rec->analytics->collectionEnabled());
    rec->calls->Clear();
    Report("Click_town");
    EXPECT_EQ(Sent(), Reported("Click_town"));
}

TEST_F(ConsentTest, AReturningPlayersAnswerDecidesAndTheOptionsSwitchChangesIt) {
    GameData d = Finished(brindle::DateTime::Now());
    d.tracking = false;
    WriteSave(d);
    LoadTown();
    Frames(3);
    EXPECT_EQ(AnalyticsConsent::Current(), AnalyticsConsent::Answer::Refused);
    Report("Click_town");
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << "refused: dropped, not kept";
    EXPECT_EQ(Activations(), 0);
    EXPECT_FALSE(rec->analytics->collectionEnabled());

    gc->ToggleTracking();  // switched on in the options
    // Nothing has been reported since the switch, so anything in this list would be a refused
    // report that had been kept after all.
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << "what was refused stays unsent";
    EXPECT_TRUE(rec->analytics->collectionEnabled());
    Report("Click_vault");
    EXPECT_EQ(Sent(), Reported("Click_vault"));
    EXPECT_EQ(Activations(), 1);

    gc->ToggleTracking();  // and off again
    // Cleared after the toggle, so the checks below cover only what the next Report causes.
    rec->calls->Clear();
    Report("Click_shop");
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    EXPECT_EQ(Activations(), 0);
    EXPECT_FALSE(rec->analytics->collectionEnabled());

    // A player who agreed sends from the start.
    TearDown();
    // A second run inside one test: the fixture was torn down by hand just above, and this SetUp
    // is matched by the TearDown that GoogleTest calls at the end.
    SetUp();
    // The save is used as Finished() makes it, and the checks below rely on tracking being on in
    // it.
    WriteSave(Finished(brindle::DateTime::Now()));
    LoadTown();
    Frames(3);
    EXPECT_TRUE(rec->analytics->collectionEnabled());
    rec->calls->Clear();
    Report("Click_town");
    EXPECT_EQ(Sent(), Reported("Click_town"));
}

TEST_F(ConsentTest, ReportsKeptWhileNoAnswerComesAreBoundedOldestFirst) {
    rec->mediation->consentApplies = true;
    LoadTown();
    Frames(3);
    const size_t limit = AnalyticsConsent::kKeptLimit;
    // Five events more than can be kept. If the limit were 10, E0 to E14 would be made and E5 to
    // E14 would survive.
    for (size_t i = 0; i < limit + 5; ++i) Analytics::SendEvent("E" + std::to_string(i));
    EXPECT_EQ(AnalyticsConsent::kept(), limit);
    // The warning must appear once, however many reports are dropped, so a long wait for the
    // answer doesn't flood the log.
    EXPECT_EQ(
        brindle::Log::Count("Analytics: no answer to tracking yet; the oldest reports kept are dropped"), 1);
    ASSERT_TRUE(rec->consent->Close());
    // What was kept before them (the app's activation) went first, then E0 to E4.
    const auto names = rec->analytics->eventNames();
    // The kept events fill the whole limit, so the event names received must number exactly that
    // many. The first and last names then show that the oldest were the ones dropped.
    ASSERT_EQ(names.size(), limit);
    EXPECT_EQ(names.front(), "E5");
    EXPECT_EQ(names.back(), "E" + std::to_string(limit + 4));
}

}  // namespace
