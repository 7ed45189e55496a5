/*
 * Drives the desktop versions of the SDK services the way a game would: adverts, analytics and
 * notification files, and dialog screens. Each test gets an SdkSystem from UseDesktop, makes its
 * calls, lets time pass with Frame or Wait, and then checks callbacks, the texts and buttons on
 * screen, or the JSON lines written to the test's folder. Order matters throughout: listeners are
 * connected before the SDK starts, files a test prepares are written before UseDesktop, and a new
 * screen is looked for after a frame has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/sdk/ad_mediation_sdk.h"
#include "platform/sdk/advert_overlay.h"
#include "platform/sdk/analytics_sdks.h"
#include "platform/sdk/consent_dialog.h"
#include "platform/sdk/desktop_ads.h"
#include "platform/sdk/desktop_screens.h"
#include "platform/sdk/device_feedback.h"
#include "platform/sdk/game_services_sdk.h"
#include "platform/sdk/jsonl_file.h"
#include "platform/sdk/link_opener.h"
#include "platform/sdk/local_notifications.h"
#include "platform/sdk/native_dialog.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_dump.h"
#include "platform/ui/ui_factory.h"
#include "sdk_test_support.h"

using namespace brindle;
using namespace brindle::sdktest;
using Json = nlohmann::ordered_json;

namespace {

// Collects the screen afresh on each call, so the answer reflects the moment of asking and must
// not be kept across frames.
std::vector<std::string> VisibleTexts() {
    std::vector<std::string> out;
    for (auto& t : UiDump::Collect().texts) out.push_back(t.text);
    return out;
}
// Compares whole strings: a countdown showing "15" would not satisfy Shows("5").
bool Shows(const std::string& text) {
    auto t = VisibleTexts();
    return std::find(t.begin(), t.end(), text) != t.end();
}
bool ButtonVisible(const std::string& id) {
    for (auto& b : UiDump::Collect().buttons)
        if (b.id == id) return true;
    return false;
}
// False both when no button has this id and when the button turns the press down, so
// ASSERT_TRUE(Press(...)) covers the two cases at once.
bool Press(const std::string& id) {
    Button* b = Button::FindById(id);
    return b && b->Press();
}

// ---- adverts ---------------------------------------------------------------------------

class DesktopAdvertTest : public SdkTest {
protected:
    // Brings the mediation to the point where both adverts can be shown. The options go in when
    // the SDK is created, the listeners are connected before Initialize so that no event is
    // missed, and the final wait outlasts the configured loading time by 0.05 seconds.
    void Start(AdAvailability mode = AdAvailability::Available) {
        DesktopSdkOptions o;
        o.ads.availability = mode;
        sdk = &UseDesktop(o);
        auto& m = sdk->adMediation();
        auto& e = m.events();
        keep.emplace_back(
            e.rewardReceived.Connect([this](std::string, std::string, int) { seen.push_back("reward"); }));
        keep.emplace_back(e.rewardedHidden.Connect([this](std::string) { seen.push_back("hidden"); }));
        keep.emplace_back(e.interstitialHidden.Connect([this](std::string) { seen.push_back("iHidden"); }));
        keep.emplace_back(
            e.rewardedDisplayFailed.Connect([this](std::string, int) { seen.push_back("failed"); }));
        m.Initialize("key");
        Frame();
        m.LoadRewardedAd("R");
        m.LoadInterstitial("I");
        Wait(o.ads.loadSeconds + 0.05f);
    }
    SdkSystem* sdk = nullptr;
    // Events in order of arrival, under short names, so one comparison checks what came, how often
    // and in which order.
    std::vector<std::string> seen;
    // Members are destroyed in reverse order of declaration, so the connections go before the list
    // their listeners write to.
    std::vector<ScopedConnection> keep;
};

TEST_F(DesktopAdvertTest, ARewardedAdvertIsAnOverlayThatPaysWhenWatchedToTheEnd) {
    Start();
    Time::SetTimeScale(0);  // the game stops while an advert plays; the advert must not
    sdk->adMediation().ShowRewardedAd("R");
    Frame();
    EXPECT_TRUE(Shows("Advert"));
    EXPECT_TRUE(Shows("5"));
    EXPECT_TRUE(ButtonVisible(AdvertOverlay::kCloseButton));
    // The advert lasts five seconds, so after two of them the countdown stands at 3.
    Wait(2.0f);
    EXPECT_TRUE(Shows("3")) << "the countdown follows frame time";
    // 2.0 + 2.9 = 4.9 seconds, just short of the end; the next wait carries it past five.
    Wait(2.9f);
    EXPECT_TRUE(seen.empty());
    Wait(0.2f);
    // The reward has to come before the hidden event, so a game that settles the outcome when the
    // advert closes already knows whether it was earned.
    EXPECT_EQ(seen, (std::vector<std::string>{"reward", "hidden"}));
    Frame();
    EXPECT_FALSE(Shows("Advert"));
    EXPECT_FALSE(ButtonVisible(AdvertOverlay::kCloseButton));
}

TEST_F(DesktopAdvertTest, TheCloseButtonEndsItEarlyWithoutTheReward) {
    Start();
    sdk->adMediation().ShowRewardedAd("R");
    Wait(1.0f);
    ASSERT_TRUE(Press(AdvertOverlay::kCloseButton));
    // No frame runs between the press and this check, so the event must be sent from within the
    // press itself.
    EXPECT_EQ(seen, std::vector<std::string>{"hidden"});
    // Runs well past the full five seconds, so a countdown left going after the close would show
    // up as a second event or a late reward.
    Wait(6.0f);
    EXPECT_EQ(seen, std::vector<std::string>{"hidden"}) << "an advert ends once";
    EXPECT_FALSE(Shows("Advert"));
}

TEST_F(DesktopAdvertTest, SkipModeHasThePlayerCloseItAfterASecond) {
    Start(AdAvailability::Skip);
    sdk->adMediation().ShowRewardedAd("R");
    // 0.9 seconds falls just before the automatic close and 1.1 just after it; the test itself
    // presses nothing.
    Wait(0.9f);
    EXPECT_TRUE(seen.empty());
    Wait(0.2f);
    EXPECT_EQ(seen, std::vector<std::string>{"hidden"});
}

TEST_F(DesktopAdvertTest, AnInterstitialClosesWithoutReward) {
    Start();
    sdk->adMediation().ShowInterstitial("I");
    Frame();
    EXPECT_TRUE(Shows("The game goes on when the advert ends"));
    Wait(5.1f);
    // Shown to its very end, it still sends no reward event, unlike a rewarded advert.
    EXPECT_EQ(seen, std::vector<std::string>{"iHidden"});
}

TEST_F(DesktopAdvertTest, AnOverlayTornDownFromOutsideCountsAsClosedEarly) {
    Start();
    sdk->adMediation().ShowRewardedAd("R");
    Frame();
    // The overlay is reached through the desktop class, so the mediation interface has to be cast
    // down to it first.
    auto* desktop = dynamic_cast<DesktopAdMediationSdk*>(&sdk->adMediation());
    ASSERT_NE(desktop, nullptr);
    ASSERT_NE(desktop->overlay(), nullptr);
    // Removes the overlay behind the SDK's back, without its close button or countdown. The hidden
    // event must still come, or a game waiting for the advert to end would wait forever.
    Node::Destroy(&desktop->overlay()->node());
    Frames(2);
    EXPECT_EQ(seen, std::vector<std::string>{"hidden"});
}

TEST_F(DesktopAdvertTest, TheVendorAdvertUsesTheSameOverlay) {
    Start();
    auto& v = sdk->vendorAds();
    v.Initialize("4817263", false);
    Wait(0.6f);
    std::vector<VendorAdResult> results;
    v.Show("rewardedVideo", [&](VendorAdResult r) { results.push_back(r); });
    Frame();
    EXPECT_TRUE(Shows("Watch to the end to get your reward"));
    ASSERT_TRUE(Press(AdvertOverlay::kCloseButton));
    // The vendor reports one result through the callback given to Show instead of separate events,
    // and closing early gives Skipped.
    EXPECT_EQ(results, std::vector<VendorAdResult>{VendorAdResult::Skipped});
}

// ---- analytics and notification files -----------------------------------------------------

using DesktopFilesTest = SdkTest;

TEST_F(DesktopFilesTest, AnalyticsCallsBecomeJsonLinesWithMaskedKeys) {
    SdkSystem& s = UseDesktop();
    // Held in a variable so that the finished file can be searched for this exact text at the end.
    const std::string key = "Q7W2E9R4T6Y1U8I3O5P0A7S2D9F4G6H1";
    s.productAnalytics().LogEvent("First_Open");  // before collection: held, not lost
    s.productAnalytics().CheckAndFixDependencies(
        [&](DependencyStatus) { s.productAnalytics().SetCollectionEnabled(true); });
    s.progressionAnalytics().Initialize();
    s.progressionAnalytics().AddProgressionEvent(ProgressionStatus::Start, "Biome_Forest", 2);
    s.attribution().Connect(key, true);
    s.attribution().SendEvent("tutorial_done", std::string("3"));
    // The dependency callback has run by the end of this frame and switches collection on. That is
    // why the expected list has the collection call and the held First_Open after the attribution
    // lines, although First_Open was logged before them.
    Frame();
    s.productAnalytics().LogEvent("Build_house", {{"level", int64_t{2}}, {"source", std::string("video")}});

    std::vector<Json> lines = JsonLinesFile("analytics.jsonl", folder.path()).ReadAll();
    std::vector<std::string> shape;
    for (auto& l : lines) {
        ASSERT_TRUE(l.contains("time")) << l.dump();
        // Reduces each line to "sdk:what", taking the first of call, event and status that is
        // present. A line with none of the three shows as "?" and fails the comparison visibly.
        shape.push_back(l["sdk"].get<std::string>() + ":" +
                        l.value("call", l.value("event", l.value("status", std::string("?")))));
    }
    EXPECT_EQ(shape, (std::vector<std::string>{"analytics:CheckAndFixDependencies", "progression:Initialize",
                                               "progression:Start", "attribution:Connect",
                                               "attribution:tutorial_done",
                                               "analytics:SetAnalyticsCollectionEnabled",
                                               "analytics:First_Open", "analytics:Build_house"}));
    EXPECT_EQ(lines[2]["name"], "Biome_Forest");
    EXPECT_EQ(lines[2]["score"], 2);
    EXPECT_EQ(lines[3]["optIn"], true);
    EXPECT_EQ(lines[4]["value"], "3");
    EXPECT_EQ(lines[7]["params"].dump(), R"({"level":2,"source":"video"})") << "parameters keep their order";
    // Searches the raw text rather than one parsed field, so the key would be found wherever it
    // had been written.
    EXPECT_EQ(folder.Read("analytics.jsonl").find(key), std::string::npos)
        << "the key is never written in full";
}

TEST_F(DesktopFilesTest, ATornLastLineIsClosedOffBeforeTheNextOne) {
    {
        std::ofstream out(folder.file("analytics.jsonl"));
        // The second line stops inside a string and has no newline, as when a run ends in the
        // middle of a write.
        out << "{\"sdk\":\"analytics\",\"event\":\"Old\"}\n{\"sdk\":\"analy";
    }
    JsonLinesFile file("analytics.jsonl", folder.path());
    Json line;
    line["event"] = "New";
    // Append has to end the torn line first. Written straight after it, the new object would join
    // the broken text and be lost with it.
    ASSERT_TRUE(file.Append(line));
    auto lines = file.ReadAll();
    ASSERT_EQ(lines.size(), 2u) << "the torn line is skipped, the new one parses";
    EXPECT_EQ(lines[0]["event"], "Old");
    EXPECT_EQ(lines[1]["event"], "New");
}

TEST_F(DesktopFilesTest, AFileThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    JsonLinesFile file("analytics.jsonl", folder.file("no/such/folder"));
    Json line;
    line["event"] = "x";
    EXPECT_FALSE(file.Append(line));
    EXPECT_FALSE(file.Append(line));
    // Both appends fail but only one message is logged, so a game that keeps writing events does
    // not flood the log.
    EXPECT_EQ(Log::Count("Cannot append to"), 1);
}

TEST_F(DesktopFilesTest, NotificationsAreWrittenAndReadBackByTheNextRun) {
    // Declared outside the block because the second run asks about the same ids.
    int32_t kept = 0, cancelled = 0;
    // Taken once, so the fire time read from the file can be compared exactly with the one
    // computed here.
    const DateTime now = DateTime::Now();
    {
        SdkSystem& s = UseDesktop();
        auto& n = s.notifications();
        // Called before the registration, which is therefore expected at index 1 of the file and
        // the first Schedule at index 2.
        n.CancelAllDisplayed();
        n.RegisterChannel(
            {"channel_id", "Notification Channel", NotificationImportance::Default, "Generic notifications"});
        LocalNotification a{"Come Back!", "We miss you", "icon_generic_small", "icon_generic_large2",
                            now.AddSeconds(12 * 3600)};
        LocalNotification b{"Daily Reward is waiting", "Claim it", "icon_reward_small", "icon_reward_large",
                            now.AddSeconds(25 * 3600)};
        cancelled = n.Schedule(a, "channel_id");
        kept = n.Schedule(b, "channel_id");
        // Zero stands for a refusal, so it can never be the id of a real notification.
        EXPECT_EQ(n.Schedule(a, "other"), 0) << "an unknown channel refuses the notification";
        n.Cancel(cancelled);
        EXPECT_EQ(n.Status(kept), NotificationStatus::Scheduled);
        EXPECT_EQ(n.Status(cancelled), NotificationStatus::Unknown);
    }
    auto lines = JsonLinesFile("notifications.jsonl", folder.path()).ReadAll();
    // The five are the calls above that succeed: clear, register, two schedules and one cancel.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1]["call"], "RegisterChannel");
    EXPECT_EQ(lines[1]["description"], "Generic notifications");
    EXPECT_EQ(lines[2]["call"], "Schedule");
    EXPECT_EQ(lines[2]["largeIcon"], "icon_generic_large2");
    EXPECT_EQ(lines[2]["fireTime"], now.AddSeconds(12 * 3600).ToIso());

    {
        // Hand-edited lines of the wrong shape are passed over.
        std::ofstream out(folder.file("notifications.jsonl"), std::ios::app);
        // An array instead of an object, an id and a title of the wrong types, and a cancel for an
        // id never given out. They are appended after the good lines, which must still count.
        out << "[1,2]\n{\"call\":\"Schedule\",\"id\":\"x\",\"title\":7}\n{\"call\":\"Cancel\",\"id\":-4}\n";
    }
    // A new run on the same folder.
    engine.reset();
    // Nothing the first run held in memory survives the reset, so the statuses below can come only
    // from the file.
    engine = std::make_unique<Engine>();
    SdkSystem& s = UseDesktop();
    auto& n = s.notifications();
    // Neither status needs the channel, which this run registers only afterwards.
    EXPECT_EQ(n.Status(kept), NotificationStatus::Scheduled);
    EXPECT_EQ(n.Status(cancelled), NotificationStatus::Unknown);
    n.RegisterChannel(
        {"channel_id", "Notification Channel", NotificationImportance::Default, "Generic notifications"});
    int32_t next = n.Schedule({"t", "x", "s", "l", now.AddSeconds(60)}, "channel_id");
    EXPECT_GT(next, kept) << "ids stay unique across runs";
    // 26 hours is past the 25 for which the kept notification was scheduled, so it now counts as
    // delivered.
    clock->Advance(26 * 3600);
    EXPECT_EQ(n.Status(kept), NotificationStatus::Delivered);
    n.CancelAllDisplayed();
    EXPECT_EQ(n.Status(kept), NotificationStatus::Unknown) << "shown notifications are removed";
}

TEST_F(DesktopFilesTest, ANotificationWithAnImpossibleDateIsSkippedWithAWarning) {
    const std::string later = DateTime::Now().AddSeconds(3600).ToIso();
    {
        // The file has to be complete before UseDesktop; the inner block closes the stream and so
        // flushes it.
        std::ofstream out(folder.file("notifications.jsonl"));
        // Years the civil-date conversion cannot hold, a day February lacks, and one good line.
        for (auto [id, when] :
             {std::pair{"3", "292278-01-01T00:00:00"}, std::pair{"4", "99999999999-01-01T00:00:00"},
              std::pair{"5", "0000-06-01T00:00:00"}, std::pair{"6", "2027-02-30T00:00:00"},
              std::pair{"7", later.c_str()}})
            out << R"({"call":"Schedule","id":)" << id << R"(,"channel":"channel_id","fireTime":")" << when
                << "\"}\n";
    }
    auto& n = UseDesktop().notifications();
    for (int32_t id : {3, 4, 5, 6}) {
        // A bad date must not be bent into a valid one: id 6 asks for 30 February 2027, which may
        // not turn into 2 March. Each refused id is also named in its own warning.
        EXPECT_EQ(n.Status(id), NotificationStatus::Unknown) << id;
        EXPECT_TRUE(Log::Contains("notification " + std::to_string(id) + " is skipped")) << id;
    }
    EXPECT_EQ(n.Status(7), NotificationStatus::Scheduled) << "one bad line costs only itself";
}

TEST_F(DesktopFilesTest, IdsGoOnAfterTheLargestOneWithoutOverflowing) {
    const std::string later = DateTime::Now().AddSeconds(3600).ToIso();
    {
        std::ofstream out(folder.file("notifications.jsonl"));
        // 2147483647 is the largest int32_t, so simply adding one for the next id would overflow.
        for (const char* id : {"2147483647", "1"})
            out << R"({"call":"Schedule","id":)" << id << R"(,"channel":"channel_id","fireTime":")" << later
                << "\"}\n";
    }
    auto& n = UseDesktop().notifications();
    n.RegisterChannel(
        {"channel_id", "Notification Channel", NotificationImportance::Default, "Generic notifications"});
    const int32_t next = n.Schedule({"t", "x", "s", "l", DateTime::Now().AddSeconds(60)}, "channel_id");
    // The count starts again at 1, because 0 means refused; 1 is already in the file, so 2 is the
    // first free id.
    EXPECT_EQ(next, 2) << "past the largest id the count goes round, skipping those in use";
    EXPECT_EQ(n.Status(2147483647), NotificationStatus::Scheduled);
    EXPECT_EQ(n.Status(1), NotificationStatus::Scheduled);
}

// ---- screens ---------------------------------------------------------------------------

using DesktopScreensTest = SdkTest;

TEST_F(DesktopScreensTest, TheConsentDialogRecordsItsLinksAndClosesOnce) {
    SdkSystem& s = UseDesktop();
    int closed = 0;
    s.consentDialog().Show("https://example.com/terms", "https://example.com/privacy", [&] { ++closed; });
    // A second Show while the dialog is open is ignored. Its callback would add 100, so the count
    // of 1 below proves that it never ran, and the opened links confirm that the first pair stayed
    // in force.
    s.consentDialog().Show("https://other", "https://other", [&] { closed += 100; });
    Frame();
    EXPECT_TRUE(Shows("Your privacy"));
    for (const char* id : {DesktopConsentDialog::kOkButton, DesktopConsentDialog::kTermsButton,
                           DesktopConsentDialog::kPrivacyButton})
        EXPECT_TRUE(ButtonVisible(id)) << id;
    ASSERT_TRUE(Press(DesktopConsentDialog::kTermsButton));
    ASSERT_TRUE(Press(DesktopConsentDialog::kPrivacyButton));
    EXPECT_EQ(s.links().opened(),
              (std::vector<std::string>{"https://example.com/terms", "https://example.com/privacy"}));
    EXPECT_TRUE(s.consentDialog().IsShowing()) << "links leave the dialog open";
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(Press(DesktopConsentDialog::kOkButton));
    // The result is left unchecked on purpose: the press may be accepted or not, as long as the
    // callback does not run twice.
    Press(DesktopConsentDialog::kOkButton);  // a second press in the same frame
    EXPECT_EQ(closed, 1);
    // The dialog leaves the screen by the next frame, while the callback has already run during
    // the press.
    Frame();
    EXPECT_FALSE(s.consentDialog().IsShowing());
    EXPECT_FALSE(Shows("Your privacy"));
}

// A game's own look for the dialog: a title and whichever of the three buttons it is given.
class TestConsentSkin : public ConsentDialogSkin {
public:
    explicit TestConsentSkin(std::vector<std::string> ids) : ids_(std::move(ids)) {}
    // Moves y down by 160 before placing each button, giving -160, -320 and -480; with a height of
    // 140 that leaves gaps of 20. The ids decide which buttons exist, so a test makes an
    // incomplete skin by leaving one out.
    void Build(Node& root) override {
        ++built;
        UiFactory::CreateText("Title", &root, UiPlace::Centered({0, 300}, {800, 100}), "Dressed dialog", 60);
        float y = 0;
        for (const std::string& id : ids_)
            UiFactory::CreateButton(id, &root, UiPlace::Centered({0, y -= 160}, {600, 140}), nullptr, id);
    }
    // Counts calls to Build, to check that one Show builds the skin once.
    int built = 0;

private:
    std::vector<std::string> ids_;
};

TEST_F(DesktopScreensTest, TheGamesSkinDressesTheConsentDialogAndAnIncompleteOneIsNotShown) {
    SdkSystem& s = UseDesktop();
    const std::vector<std::string> all{ConsentDialogSkin::kTermsButton, ConsentDialogSkin::kPrivacyButton,
                                       ConsentDialogSkin::kOkButton};
    // The test keeps its own reference so that it can read the build count after handing the skin
    // over.
    auto skin = std::make_shared<TestConsentSkin>(all);
    s.consentDialog().SetSkin(skin);
    int closed = 0;
    s.consentDialog().Show("https://example.com/terms", "https://example.com/privacy", [&] { ++closed; });
    Frame();
    EXPECT_EQ(skin->built, 1);
    EXPECT_TRUE(Shows("Dressed dialog"));
    EXPECT_FALSE(Shows("Your privacy"));
    ASSERT_TRUE(Press(ConsentDialogSkin::kTermsButton));
    EXPECT_EQ(s.links().opened(), std::vector<std::string>{"https://example.com/terms"});
    ASSERT_TRUE(Press(ConsentDialogSkin::kOkButton));
    EXPECT_EQ(closed, 1);
    Frame();
    EXPECT_FALSE(s.consentDialog().IsShowing());

    // A skin without the OK button would leave the player stuck: the plain dialog comes instead.
    s.consentDialog().SetSkin(std::make_shared<TestConsentSkin>(
        std::vector<std::string>{ConsentDialogSkin::kTermsButton, ConsentDialogSkin::kPrivacyButton}));
    s.consentDialog().Show("https://example.com/terms", "https://example.com/privacy", [&] { ++closed; });
    Frame();
    EXPECT_TRUE(Log::Contains("lacks one of its three buttons"));
    EXPECT_TRUE(Shows("Your privacy"));
    // Nothing of the refused skin may stay on screen, its title included.
    EXPECT_FALSE(Shows("Dressed dialog"));
    ASSERT_TRUE(Press(ConsentDialogSkin::kOkButton));
    // The count goes from 1 to 2, so the plain dialog that stepped in still calls the callback
    // given to Show.
    EXPECT_EQ(closed, 2);
    // Lets the closed dialog go away first, since a Show while one is still open would be ignored.
    Frame();

    // With the skin taken away, the plain dialog again.
    s.consentDialog().SetSkin(nullptr);
    s.consentDialog().Show("https://example.com/terms", "https://example.com/privacy", [] {});
    Frame();
    EXPECT_TRUE(Shows("Your privacy"));
}

TEST_F(DesktopScreensTest, ALinkThatIsNotAWebAddressIsRefused) {
    SdkSystem& s = UseDesktop();
    // The bad link does not stop the dialog from opening; it is refused when its button is
    // pressed.
    s.consentDialog().Show("file:///etc/passwd", "https://example.com/privacy", [] {});
    Frame();
    ASSERT_TRUE(Press(DesktopConsentDialog::kTermsButton));
    EXPECT_TRUE(s.links().opened().empty());
    EXPECT_TRUE(Log::Contains("Refusing to open 'file:///etc/passwd'"));
}

TEST_F(DesktopScreensTest, TheMessageDialogReportsTheButtonPressed) {
    for (auto [id, expected] : {std::pair{DesktopNativeDialog::kYesButton, DialogButton::Yes},
                                std::pair{DesktopNativeDialog::kNoButton, DialogButton::No}}) {
        // Each round needs a fresh fixture. Tearing down first and then setting up keeps the calls
        // paired with the ones the test framework makes before and after the test body.
        TearDown();
        SetUp();
        SdkSystem& s = UseDesktop();
        std::vector<DialogButton> pressed;
        s.nativeDialog().Show("No connection", "Try again?", "Retry", "Cancel",
                              [&](DialogButton b) { pressed.push_back(b); });
        Frame();
        EXPECT_TRUE(Shows("Try again?"));
        ASSERT_TRUE(Press(id));
        Frame();
        // Comparing the whole list also checks that the answer came exactly once.
        EXPECT_EQ(pressed, std::vector<DialogButton>{expected});
        EXPECT_FALSE(s.nativeDialog().IsShowing());
    }
}

TEST_F(DesktopScreensTest, TheRatingPromptIsADismissableOverlay) {
    SdkSystem& s = UseDesktop();
    s.ratingPrompt().RequestReview();
    s.ratingPrompt().RequestReview();
    Frame();
    // Counts all buttons on screen: two requests must leave a single prompt with its single close
    // button.
    EXPECT_EQ(UiDump::Collect().buttons.size(), 1u) << "one prompt at a time";
    ASSERT_TRUE(Press(DesktopRatingPrompt::kCloseButton));
    Frame();
    EXPECT_FALSE(ButtonVisible(DesktopRatingPrompt::kCloseButton));
}

TEST_F(DesktopScreensTest, GameServicesScreensListWhatWasReported) {
    SdkSystem& s = UseDesktop();
    auto& g = s.gameServices();
    g.Activate(true);
    std::vector<SignInStatus> signIn;
    g.Authenticate(true, [&](SignInStatus st) { signIn.push_back(st); });
    Frame();
    // The sign-in answer arrives through the callback, which has run by the end of the frame
    // above.
    ASSERT_EQ(signIn, std::vector<SignInStatus>{SignInStatus::Success});
    g.ReportScore("CgkI7q2n8YkTEAIQAQ", 11, {});
    g.ReportScore("CgkI7q2n8YkTEAIQAQ", 13, {});
    g.ReportProgress("CgkI7q2n8YkTEAIQCw", 100, {});
    g.ShowLeaderboardUI();
    Frame();
    EXPECT_TRUE(Shows("Leaderboard"));
    // The board's line carries the highest score, 13, while the earlier report of 11 keeps a line
    // of its own.
    EXPECT_TRUE(Shows("CgkI7q2n8YkTEAIQAQ: best 13"));
    EXPECT_TRUE(Shows("reported 11"));
    g.ShowAchievementsUI();  // replaces the open screen
    Frame();
    EXPECT_FALSE(Shows("Leaderboard"));
    EXPECT_TRUE(Shows("CgkI7q2n8YkTEAIQCw: 100%"));
    ASSERT_TRUE(Press(DesktopGameServices::kCloseButton));
    Frame();
    // The close button works on whichever screen is open, here the achievements that took the
    // leaderboard's place.
    EXPECT_FALSE(Shows("Achievements"));
}

}  // namespace
