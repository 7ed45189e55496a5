/*
 * Checks sign-in, score reports and achievement progress against the recording game services.
 * Tests take `g` from a fresh recording set, make calls on it, and step a frame before reading
 * what the callbacks delivered. Reports count only after a successful sign-in, so tests that need
 * stored values call SignIn() first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/recording_sdks.h"
#include "sdk_test_support.h"

using namespace brindle;
using namespace brindle::sdktest;

namespace {

class GameServicesTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        g = UseRecording().recording()->gameServices;
    }
    // Returns the one answer of a sign-in attempt, which must have arrived by the end of the next
    // frame. With `activate` false the client is left as it was, which is how the inactive case is
    // reached.
    SignInStatus SignIn(bool activate = true) {
        if (activate) g->Activate(false);
        std::vector<SignInStatus> s;
        g->Authenticate(true, [&](SignInStatus st) { s.push_back(st); });
        Frame();
        EXPECT_EQ(s.size(), 1u);
        // EXPECT_EQ lets the function go on after a failure, so an empty list must not be indexed.
        return s.empty() ? SignInStatus::InternalError : s[0];
    }
    RecordingGameServices* g = nullptr;
};

TEST_F(GameServicesTest, SignInFollowsThePlatformsAnswer) {
    EXPECT_EQ(SignIn(false), SignInStatus::InternalError) << "an inactive client cannot sign in";
    g->signInAnswer = SignInStatus::Canceled;
    EXPECT_EQ(SignIn(), SignInStatus::Canceled);
    EXPECT_FALSE(g->IsAuthenticated());
    g->signInAnswer = SignInStatus::Success;
    EXPECT_EQ(SignIn(), SignInStatus::Success);
    EXPECT_TRUE(g->IsAuthenticated());
}

TEST_F(GameServicesTest, ReportsAreRefusedUntilSignedIn) {
    std::vector<bool> answers;
    g->ReportScore("board", 5, [&](bool ok) { answers.push_back(ok); });
    g->ReportProgress("ach", 100, [&](bool ok) { answers.push_back(ok); });
    Frame();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(g->scores().empty());
    EXPECT_TRUE(g->achievements().empty());
    // No answer is set in this test, so it relies on Success being the default.
    SignIn();
    g->ReportScore("board", 5, [&](bool ok) { answers.push_back(ok); });
    Frame();
    EXPECT_EQ(answers.back(), true);
    ASSERT_EQ(g->scores().size(), 1u);
    EXPECT_EQ(g->scores()[0].score, 5);
}

TEST_F(GameServicesTest, ProgressIsClampedAndNeverGoesBack) {
    SignIn();
    g->ReportProgress("a", 40, {});
    g->ReportProgress("a", 20, {});
    g->ReportProgress("b", 250, {});
    g->ReportProgress("c", std::nan(""), {});
    // The 20 sent after 40 is dropped, 250 is cut to 100, and NaN leaves no entry at all.
    EXPECT_EQ(g->achievements().at("a"), 40);
    EXPECT_EQ(g->achievements().at("b"), 100);
    EXPECT_EQ(g->achievements().count("c"), 0u);
    std::vector<AchievementProgress> list;
    g->LoadAchievements([&](std::vector<AchievementProgress> l) { list = std::move(l); });
    Frame();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].unlocked);
    EXPECT_TRUE(list[1].unlocked);
}

}  // namespace
