/*
 * Checks when the town schedules its reminders, what they say and when an earlier one is
 * cancelled. The fixture installs a small made-up language, loads the town with no daily rewards
 * collected and takes the manager from the game. Tests then collect rewards or call the manager
 * directly, move the clock, and read the pending notifications and recorded calls. The last test
 * repeats the scheduling in every shipped language to see that no text is missing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/local_notifications.h"
#include "platform/text/localization.h"
#include "services/notification_manager.h"
#include "services_test_support.h"

using namespace services_test;
using brindle::DateTime;

namespace {

class NotificationTest : public TownServicesTest {
protected:
    void SetUp() override {
        TownServicesTest::SetUp();
        // A language whose texts differ from their keys, so a test sees the translation used.
        std::ofstream(dir.file("Testish.json")) << R"({"Come Back!": "Reviens !",
            "GenericPush1": "g1", "GenericPush2": "g2", "GenericPush3": "g3", "GenericPush4": "g4",
            "Daily Reward is waiting": "Cadeau", "DailyRewardPush1": "d1", "DailyRewardPush2": "d2",
            "DailyRewardPush3": "d3"})";
        ASSERT_TRUE(brindle::Localization::Instance().LoadFolder(dir.path()));
        // Chosen before the town loads, so any reminder made afterwards takes its words from the
        // translations above.
        ASSERT_TRUE(brindle::Localization::Instance().SetLanguage("Testish"));
        GameData d = Finished(DateTime::Now());
        // The count starts at zero because the first and second collections behave differently,
        // and a test needs to know which one it is making.
        d.dailyRewardCount = 0;
        WriteSave(d);
        LoadTown();
        manager = gc->notificationManager.get();
        ASSERT_NE(manager, nullptr);
    }
    // Scheduled notifications by id.
    const auto& Pending() { return rec->notifications->pending(); }
    // Measured from the current game time, which tests can move. A reminder due in 90000 seconds
    // gives 25 hours.
    double HoursAhead(const brindle::LocalNotification& n) {
        return n.fireTime.SecondsSince(DateTime::Now()) / 3600.0;
    }

    NotificationManager* manager = nullptr;
};

TEST_F(NotificationTest, StartClearsWhatWasShownAndRegistersTheChannel) {
    // The calls were recorded while the fixture loaded the town, so this test does nothing itself
    // before reading them.
    auto calls = CallsOf(*rec->calls, "notifications");
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "CancelAllDisplayed()");
    EXPECT_EQ(calls[1], "RegisterChannel(channel_id, Notification Channel, Default, Generic notifications)");
}

TEST_F(NotificationTest, TheSecondDailyRewardSchedulesTheReminderAndEachLaterOneReplacesTheGenericOne) {
    gc->DailyRewardTestCollect();
    EXPECT_TRUE(Pending().empty()) << "the first collection schedules nothing";

    gc->DailyRewardTestCollect();
    ASSERT_EQ(Pending().size(), 2u);
    // Copied now because the manager overwrites its id with each new generic reminder, and the old
    // id is needed later to see what became of it.
    const int32_t firstGeneric = manager->generic;
    ASSERT_GT(firstGeneric, 0);
    const auto& generic = Pending().at(firstGeneric).notification;
    const brindle::LocalNotification* daily = nullptr;
    // Exactly two are pending, so the one that isn't the generic reminder must be the daily one.
    for (auto& [id, p] : Pending())
        if (id != firstGeneric) daily = &p.notification;
    ASSERT_NE(daily, nullptr);
    EXPECT_NEAR(HoursAhead(*daily), 25.0, 1e-6);
    EXPECT_EQ(daily->title, "Cadeau");
    // The text is one of several variants, so the test accepts any of the three instead of a fixed
    // one.
    EXPECT_TRUE((std::set<std::string>{"d1", "d2", "d3"}).count(daily->text)) << daily->text;
    EXPECT_EQ(daily->smallIcon, "icon_reward_small");
    EXPECT_EQ(daily->largeIcon, "icon_reward_large");
    EXPECT_NEAR(HoursAhead(generic), 12.0, 1e-6);
    EXPECT_EQ(generic.title, "Reviens !");
    EXPECT_TRUE((std::set<std::string>{"g1", "g2", "g3", "g4"}).count(generic.text)) << generic.text;
    EXPECT_EQ(generic.smallIcon, "icon_generic_small");
    EXPECT_TRUE((std::set<std::string>{"icon_generic_large1", "icon_generic_large2", "icon_generic_large3"})
                    .count(generic.largeIcon));
    // The daily reminder goes in first, then the generic one.
    auto schedules = rec->calls->Named("notifications", "Schedule");
    ASSERT_EQ(schedules.size(), 2u);
    EXPECT_EQ(schedules[0].args[1], "Cadeau");

    // One hour is less than both the 12 and the 25 hours, so nothing is delivered meanwhile. An
    // earlier reminder can disappear from the pending list only by being cancelled.
    clock->Advance(3600);
    gc->DailyRewardTestCollect();
    EXPECT_EQ(rec->notifications->Status(firstGeneric), brindle::NotificationStatus::Unknown)
        << "the earlier generic reminder is cancelled";
    EXPECT_NE(manager->generic, firstGeneric);
    EXPECT_EQ(rec->notifications->Status(manager->generic), brindle::NotificationStatus::Scheduled);
    // Two were pending; the third collection adds a daily one and swaps the old generic one for a
    // new one, which makes 2 + 1 - 1 + 1 = 3.
    EXPECT_EQ(Pending().size(), 3u) << "daily reminders are never cancelled: two of them and one generic";
}

TEST_F(NotificationTest, AGenericReminderStillPendingIsCancelledAtStart) {
    manager->SetGenericPushNotification();
    const int32_t id = manager->generic;
    ASSERT_EQ(rec->notifications->Status(id), brindle::NotificationStatus::Scheduled);
    // Calling Start again by hand stands for the next launch while the reminder is still waiting.
    manager->Start();
    EXPECT_EQ(rec->notifications->Status(id), brindle::NotificationStatus::Unknown);
}

TEST_F(NotificationTest, ADeliveredGenericReminderIsNotCancelled) {
    manager->SetGenericPushNotification();
    const int32_t id = manager->generic;
    // Thirteen hours is past the generic reminder's twelve, so it has been delivered and is no
    // longer scheduled.
    clock->Advance(13 * 3600);
    rec->calls->Clear();
    manager->SetGenericPushNotification();
    EXPECT_EQ(rec->calls->Count("notifications", "Cancel"), 0) << "only a scheduled one is cancelled";
    EXPECT_NE(manager->generic, id);
}

}  // namespace

TEST_F(NotificationTest, EveryShippedLanguageHasTheRemindersWords) {
    // A reminder shows on the lock screen, outside the game: a missing text there would show the
    // player a bare key such as "GenericPush3".
    auto& loc = brindle::Localization::Instance();
    ASSERT_TRUE(loc.LoadFolder(brindle::Localization::DefaultFolder()));
    const std::vector<std::string> languages = loc.languages();
    EXPECT_GE(languages.size(), 11u);
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(loc.SetLanguage(language));
        brindle::Log::ClearCapture();
        // Daily reminders are not cancelled, so those of the previous languages are still pending.
        // Their ids are noted to keep old texts out of this language's set.
        std::set<int32_t> earlier;
        for (auto& [id, p] : Pending()) earlier.insert(id);
        std::set<std::string> generic, daily;
        // Each call uses one variant, so many rounds are needed to see all four generic and three
        // daily texts.
        for (int i = 0; i < 60; ++i) {
            manager->SetGenericPushNotification();
            // Collected at once, because the next round cancels this reminder and its text goes
            // with it.
            generic.insert(Pending().at(manager->generic).notification.text);
            manager->SetDailyRewardNotification();
        }
        // Leaving out the earlier ids and the current generic reminder leaves just the daily ones
        // scheduled for this language.
        for (auto& [id, p] : Pending())
            if (!earlier.count(id) && id != manager->generic) daily.insert(p.notification.text);
        EXPECT_EQ(brindle::Log::Count("Missing translation"), 0);
        // Each text has words of its own.
        EXPECT_EQ(generic.size(), 4u);
        EXPECT_EQ(daily.size(), 3u);
        // A text that still begins with its key means that the lookup fell back to the bare key.
        for (const std::string& text : daily)
            EXPECT_EQ(text.rfind("DailyRewardPush", 0), std::string::npos) << text;
        for (const std::string& text : generic)
            EXPECT_EQ(text.rfind("GenericPush", 0), std::string::npos) << text;
    }
}
