#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plover/ads_network_mediation.h"
#include "services/gdpr.h"
#include "services_test_support.h"
#include "town/save_system.h"

using namespace services_test;

namespace {

class ConsentTest : public TownServicesTest {
protected:
    bool SavedTracking() { return gc->saveSystem->Load().tracking; }
};

TEST_F(ConsentTest, WhereConsentAppliesANewPlayerSeesTheDialogAndClosingItTurnsTrackingOn) {
    rec->mediation->consentApplies = true;
    LoadTown();
    Frame();
    ASSERT_TRUE(rec->consent->IsShowing());
    EXPECT_EQ(rec->consent->termsUrl(), settings.termsOfServiceUrl);
    EXPECT_EQ(rec->consent->privacyUrl(), settings.privacyPolicyUrl);
    EXPECT_FALSE(gc->Tracking()) << "nothing changes until the player closes it";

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
    EXPECT_EQ(rec->calls->Count("consent", "Show"), 0);
    EXPECT_TRUE(gc->Tracking());
    EXPECT_TRUE(SavedTracking());
    EXPECT_TRUE(rec->mediation->HasUserConsent());
}

TEST_F(ConsentTest, TheDecisionIsTakenOnceAtTheFirstStartOnly) {
    GameData d = Finished(brindle::DateTime::Now());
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
    ASSERT_TRUE(rec->consent->Close());
    EXPECT_TRUE(gc->Tracking());
    EXPECT_TRUE(SavedTracking());
    EXPECT_TRUE(rec->mediation->HasUserConsent());
}

}  // namespace
