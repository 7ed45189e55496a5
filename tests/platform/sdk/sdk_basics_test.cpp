/*
 * Covers the small pieces around the SDKs: the deferred work queue, link checking, text forms of
 * values and secrets, advert mode names, the current SDK set, and the call log. Queue tests drive
 * time by hand: Frame() moves the clock and the engine, and the test then calls Run() itself. Link
 * tests read both the opener's own list and the captured log, which is static state and so is
 * cleared before use. SDK set tests start from an engine with no set installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/ad_simulation.h"
#include "platform/sdk/link_opener.h"
#include "platform/sdk/recording_sdks.h"
#include "platform/sdk/sdk_queue.h"
#include "platform/sdk/sdk_values.h"
#include "sdk_test_support.h"

using namespace brindle;
using namespace brindle::sdktest;

namespace {

using QueueTest = SdkTest;

TEST_F(QueueTest, WorkRunsOnALaterFrameNeverInsideTheCallThatPostedIt) {
    SdkQueue q;
    std::vector<std::string> ran;
    q.Post([&] { ran.push_back("a"); });
    q.Run();  // same frame as the post
    EXPECT_TRUE(ran.empty());
    Frame();
    q.Run();
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    EXPECT_EQ(q.pending(), 0u);
}

TEST_F(QueueTest, DelaysCountUnscaledTimeSoTheyRunWhileTheGameIsStopped) {
    SdkQueue q;
    std::vector<std::string> ran;
    q.Post([&] { ran.push_back("late"); }, 1.0);
    q.Post([&] { ran.push_back("soon"); }, 0.5);
    // Scale 0 stops scaled game time, yet the queue must still see the frames pass. The scale is
    // global state, so the test puts it back to 1 at the end.
    Time::SetTimeScale(0);
    // 29 frames of 1/60 s make about 0.483 s, just under the 0.5 s delay; the 30th frame reaches
    // it.
    for (int i = 0; i < 29; ++i) {
        Frame();
        q.Run();
    }
    EXPECT_TRUE(ran.empty()) << "0.48 s have passed";
    Frame();
    q.Run();
    EXPECT_EQ(ran, std::vector<std::string>{"soon"});
    // 30 more frames bring the total to 60, the 1.0 s of the work posted first. Order follows the
    // delay, not the order of posting.
    for (int i = 0; i < 30; ++i) {
        Frame();
        q.Run();
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"soon", "late"}));
    Time::SetTimeScale(1);
}

TEST_F(QueueTest, WorkPostedWhileRunningWaitsForTheNextFrame) {
    SdkQueue q;
    int depth = 0;
    q.Post([&] {
        ++depth;
        // Posted from inside Run(), so the queue must accept new work while it is running old
        // work, and must leave it for a later pass.
        q.Post([&] { ++depth; });
    });
    Frame();
    q.Run();
    EXPECT_EQ(depth, 1);
    Frame();
    q.Run();
    EXPECT_EQ(depth, 2);
}

TEST(LinkOpenerTest, OnlyWebAddressesWithAHostAreAccepted) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.com/terms", true},
        {"HTTP://example.com", true},
        {"https://example.com/a?b=c#d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:///etc/passwd", false},
        {"https://", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--evil", false},
        {"ftp://example.com", false},
        {"", false},
        {"example.com", false},
    };
    // A new opener and an emptied log per address make the results belong to that address alone:
    // one entry and no refusal, or no entry and a refusal.
    for (const Case& c : cases) {
        LinkOpener links(LinkOpener::Mode::Record);
        Log::ClearCapture();
        EXPECT_EQ(links.Open(c.url), c.accepted) << c.url;
        EXPECT_EQ(links.opened().size(), c.accepted ? 1u : 0u) << c.url;
        EXPECT_EQ(Log::Contains("Refusing to open"), !c.accepted) << c.url;
    }
}

TEST(LinkOpenerTest, RecordModeKeepsTheAddressAndSaysSo) {
    LinkOpener links(LinkOpener::Mode::Record);
    Log::ClearCapture();
    ASSERT_TRUE(links.Open("https://example.com/privacy"));
    ASSERT_TRUE(links.Open("https://example.com/terms"));
    EXPECT_EQ(links.opened(),
              (std::vector<std::string>{"https://example.com/privacy", "https://example.com/terms"}));
    EXPECT_TRUE(Log::Contains("Link recorded (not opened in a headless run): https://example.com/terms"));
}

TEST(SdkValuesTest, SecretsShowOnlyTheirStartAndLength) {
    // Four characters, an ellipsis (three bytes in UTF-8) and the length 32. The bracket also ends
    // the hex escape, which would otherwise take in hex digits that follow it.
    EXPECT_EQ(MaskSecret("Q7H1A3R4P7L7K6H4X6I1J4N2Z3Q6F8X8"), "Q7W2\xE2\x80\xA6(32)");
    EXPECT_EQ(MaskSecret("short"), "\xE2\x80\xA6(5)") << "a short key shows nothing of itself";
    EXPECT_EQ(MaskSecret(""), "(none)");
}

TEST(SdkValuesTest, ValuesReadAsTheGameWritesThem) {
    EXPECT_EQ(SdkValueText(SdkValue{int64_t{3}}), "3");
    EXPECT_EQ(SdkValueText(SdkValue{2.5}), "2.5");
    EXPECT_EQ(SdkValueText(SdkValue{std::string("x")}), "x");
    EXPECT_EQ(SdkValueText(SdkValue{true}), "True");
}

TEST(AdAvailabilityTest, NamesRoundTripAndUnknownOnesAreRefused) {
    for (auto a :
         {AdAvailability::Available, AdAvailability::Unavailable, AdAvailability::Fail, AdAvailability::Skip})
        EXPECT_EQ(ParseAdAvailability(AdAvailabilityName(a)), a);
    EXPECT_FALSE(ParseAdAvailability("sometimes"));
    EXPECT_FALSE(ParseAdAvailability("Available")) << "the command line spells modes in lower case";
}

using SdkSystemTest = SdkTest;

TEST_F(SdkSystemTest, AnEngineWithoutOneGetsTheRecordingSetOnFirstUse) {
    // Find() only looks, while Current() installs a set when there is none, so this check has to
    // come before the first Current().
    EXPECT_EQ(SdkSystem::Find(), nullptr);
    SdkSystem& s = SdkSystem::Current();
    EXPECT_EQ(SdkSystem::Find(), &s);
    ASSERT_NE(s.recording(), nullptr);
    EXPECT_FALSE(s.isDesktop());
    EXPECT_EQ(&SdkSystem::Current(), &s) << "the same set answers afterwards";
}

TEST_F(SdkSystemTest, EverySystemIsANewRun) {
    auto a = SdkSystem::Recording();
    auto b = SdkSystem::Desktop({});
    EXPECT_NE(a->generation(), b->generation());
    EXPECT_TRUE(b->isDesktop());
    EXPECT_EQ(b->recording(), nullptr);
}

TEST_F(SdkSystemTest, RecordingKeepsEveryCallInOrderAcrossTheSdks) {
    SdkSystem& s = UseRecording();
    s.productAnalytics().LogEvent("Build_house", {{"level", int64_t{2}}, {"free", true}});
    s.attribution().Connect("Q7H1A3R4P7L7K6H4X6I1J4N2Z3Q6F8X8", false);
    s.haptics().Impact(HapticStyle::Light);
    s.ratingPrompt().RequestReview();
    s.progressionAnalytics().AddProgressionEvent(ProgressionStatus::Complete, "Biome_Forest", 4);
    std::vector<std::string> texts;
    // One log serves all the SDKs called above, so their order can be compared as a single list.
    for (auto& c : s.recording()->calls->calls()) texts.push_back(c.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "analytics.LogEvent(Build_house, level=2, free=True)",
                         "attribution.Connect(Q7W2\xE2\x80\xA6(32), False)",
                         "haptics.Impact(Light)",
                         "rating.RequestReview()",
                         "progression.AddProgressionEvent(Complete, Biome_Forest, 4)",
                     }));
    EXPECT_EQ(s.recording()->attribution->apiKey(), "Q7H1A3R4P7L7K6H4X6I1J4N2Z3Q6F8X8")
        << "the key itself reaches the SDK; only the record masks it";
}

TEST_F(SdkSystemTest, TheCallLogStaysBounded) {
    SdkCallLog log;
    // The arguments run from 0 to kLimit + 4. Keeping the last kLimit drops 0 to 4, so the first
    // one left is 5.
    for (size_t i = 0; i < SdkCallLog::kLimit + 5; ++i) log.Add("s", "m", {std::to_string(i)});
    ASSERT_EQ(log.calls().size(), SdkCallLog::kLimit);
    EXPECT_EQ(log.calls().front().args[0], "5") << "the oldest calls go first";
}

}  // namespace
