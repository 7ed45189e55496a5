// A new player's first start on the desktop stand-ins: what reaches analytics.jsonl, and the
// consent dialog on screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/desktop_screens.h"
#include "platform/sdk/jsonl_file.h"
#include "platform/sdk/link_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_dump.h"
#include "services/analytics.h"
#include "services_test_support.h"
#include "town/save_system.h"

using namespace services_test;

namespace {

// Runs the town on the desktop SDK system, which writes its calls to analytics.jsonl, so these
// tests read a file and press on-screen buttons.
class FirstStartTest : public town_test::TownSceneTest {
protected:
    void SetUp() override {
        TownSceneTest::SetUp();
        settings = TownSettings::Load(TownAssets::DefaultFolder() + "/town/settings.json");
        // The scenes must be registered before a test calls LoadTown, and they take the same
        // settings that the tests later compare keys and links with.
        town::RegisterTownScenes(engine->scenes(), assets, settings);
        brindle::DesktopSdkOptions o;
        o.headless = true;
        sdk = &engine->AddSystem(brindle::SdkSystem::Desktop(o));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Turns each record into "sdk:call", falling back to the event name and then to "?". A record
    // with sdk "analytics", no call and event "Click_town" becomes "analytics:Click_town".
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (auto& l : brindle::JsonLinesFile("analytics.jsonl").ReadAll())
            out.push_back(l["sdk"].get<std::string>() + ":" +
                          l.value("call", l.value("event", std::string("?"))));
        return out;
    }
    // The raw text, unparsed, so a search for a key covers every field and not just the ones a
    // test thinks to read.
    std::string FileText() {
        std::ifstream in(dir.file("analytics.jsonl"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A button that is present but cannot be used counts as not shown.
    bool ButtonShown(const std::string& id) {
        for (auto& b : brindle::UiDump::Collect().buttons)
            if (b.id == id && b.usable) return true;
        return false;
    }

    TownSettings settings;
    brindle::SdkSystem* sdk = nullptr;
};

TEST_F(FirstStartTest, OnlyTheSdksStartBeforeTheConsentAnswerAndTheKeptEventsFollowIt) {
    LoadTown();
    Frames(3);
    // Made while the dialog is still unanswered, so it has to be held back now and turn up in the
    // file after the button press.
    Analytics::SendEvent("Click_town");
    Frames(2);
    auto lines = Lines();
    for (const char* expected :
         {"progression:Initialize", "attribution:Connect", "analytics:CheckAndFixDependencies"})
        EXPECT_TRUE(Has(lines, expected)) << expected;
    for (const char* unexpected : {"app_events:Init", "app_events:ActivateApp",
                                   "analytics:SetAnalyticsCollectionEnabled", "analytics:Click_town"})
        EXPECT_FALSE(Has(lines, unexpected)) << unexpected << ": not before the player's answer";
    auto all = brindle::JsonLinesFile("analytics.jsonl").ReadAll();
    for (auto& l : all) {
        if (l["sdk"] != "attribution") continue;
        // A record without optIn fails here as well: the lookup then gives a JSON null, which is
        // not equal to false.
        EXPECT_EQ(l["optIn"], false) << "no consent yet";
        EXPECT_EQ(l["key"], brindle::MaskSecret(settings.attributionApiKey));
    }
    EXPECT_EQ(FileText().find(settings.attributionApiKey), std::string::npos) << "keys never appear in full";

    ASSERT_TRUE(brindle::Button::FindById(brindle::DesktopConsentDialog::kOkButton)->Press());
    Frames(3);
    // The file has grown since the first reading, so the list has to be read again.
    lines = Lines();
    for (const char* expected : {"app_events:Init", "app_events:ActivateApp",
                                 "analytics:SetAnalyticsCollectionEnabled", "analytics:Click_town"})
        EXPECT_TRUE(Has(lines, expected)) << expected << ": after the answer";
    // Has() would accept duplicates. The exact count shows that the kept event was sent once and
    // not repeated when the answer came.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "analytics:Click_town"), 1);
}

TEST_F(FirstStartTest, TheConsentDialogShowsAndItsButtonTurnsTrackingOn) {
    LoadTown();
    Frames(2);
    ASSERT_TRUE(ButtonShown(brindle::DesktopConsentDialog::kOkButton));
    ASSERT_TRUE(ButtonShown(brindle::DesktopConsentDialog::kTermsButton));
    ASSERT_TRUE(ButtonShown(brindle::DesktopConsentDialog::kPrivacyButton));
    // Pressing the privacy button must leave the dialog open, since the OK button is still needed
    // below.
    ASSERT_TRUE(brindle::Button::FindById(brindle::DesktopConsentDialog::kPrivacyButton)->Press());
    EXPECT_EQ(sdk->links().opened(), std::vector<std::string>{settings.privacyPolicyUrl})
        << "recorded, not opened: this run is headless";
    ASSERT_TRUE(brindle::Button::FindById(brindle::DesktopConsentDialog::kOkButton)->Press());
    Frame();
    EXPECT_FALSE(ButtonShown(brindle::DesktopConsentDialog::kOkButton));
    // The live state and the saved record are checked separately, because either could change
    // without the other.
    EXPECT_TRUE(gc->Tracking());
    EXPECT_TRUE(gc->saveSystem->Load().tracking);
}

}  // namespace
