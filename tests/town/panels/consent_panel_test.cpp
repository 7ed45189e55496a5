// The consent dialog of a new player's first start on the desktop stand-ins: the town dresses
// it in its own popup skin and the player's language, its three buttons keep their ids, and a
// dialog shown once the town is gone is the platform's plain one.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/art_book.h"
#include "platform/sdk/consent_dialog.h"
#include "platform/sdk/desktop_screens.h"
#include "platform/sdk/link_opener.h"
#include "platform/sdk/sdk_system.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_dump.h"
#include "town/panels/consent_panel.h"
#include "town/town_scene_fixture.h"
#include "town/town_settings.h"

namespace {

using brindle::ConsentDialogSkin;

// Each test calls LoadTown itself, after SetUp has added the SDK system, so the town starts with
// the consent dialog's platform side already in place.
class ConsentPanelTest : public town_test::TownSceneTest {
protected:
    // The base SetUp goes first because the lines after it already use the inherited engine and
    // assets. No scene is loaded here, only registered.
    void SetUp() override {
        TownSceneTest::SetUp();
        town::RegisterTownScenes(engine->scenes(), assets,
                                 TownSettings::Load(TownAssets::DefaultFolder() + "/town/settings.json"));
        brindle::DesktopSdkOptions o;
        o.headless = true;
        // AddSystem returns a reference to the system it added; the fixture keeps just its
        // address, so `sdk` must not be used once the engine is gone.
        sdk = &engine->AddSystem(brindle::SdkSystem::Desktop(o));
    }
    // Compares whole strings, case included. That is what tells the two dialogs apart: the plain
    // one is titled "Your privacy", the town's "YOUR PRIVACY".
    static bool Shown(const std::string& text) {
        for (auto& t : brindle::UiDump::Collect().texts)
            if (t.text == text) return true;
        return false;
    }
    // An unknown id, or a button with no text below it, gives an empty string, so a comparison
    // with a real label fails instead of crashing.
    static std::string Label(const std::string& id) {
        brindle::Button* b = brindle::Button::FindById(id);
        auto* t = b ? b->node().GetComponentInChildren<brindle::Text>() : nullptr;
        return t ? t->plainText() : "";
    }
    static std::string Picture(brindle::Node* n) {
        auto* img = n ? n->GetComponent<brindle::Image>() : nullptr;
        return img && img->sprite ? img->sprite->name : "<none>";
    }

    brindle::SdkSystem* sdk = nullptr;
};

TEST_F(ConsentPanelTest, TheDialogWearsTheTownsPopupSkinAndSpeaksThePlayersLanguage) {
    LoadTown();
    // The test never asks for the dialog; loading the town must have brought it up by the end of
    // this wait.
    Wait(0.5f);
    ASSERT_TRUE(sdk->consentDialog().IsShowing());
    ASSERT_TRUE(Shows("ConsentPanel")) << "the town's dialog, not the plain one";
    EXPECT_FALSE(Shown("Your privacy"));
    ConsentPanel* panel = brindle::FindObjectOfType<ConsentPanel>();
    ASSERT_NE(panel, nullptr);
    // The window, ribbon and buttons every town popup has.
    EXPECT_EQ(Picture(&panel->node()), "ui/popup");
    EXPECT_EQ(Picture(panel->node().Find("Ribbon")), "ui/popup_header");
    EXPECT_EQ(Picture(&brindle::Button::FindById(ConsentDialogSkin::kOkButton)->node()), "ui/button_green");
    EXPECT_EQ(Picture(&brindle::Button::FindById(ConsentDialogSkin::kTermsButton)->node()), "ui/button_blue");

    struct Case {
        const char* language;
        const char* title;
        const char* terms;
        const char* privacy;
    };
    // The language changes while the dialog is already open, and one frame later its texts must
    // have followed. The two link labels are read by button id, so swapped labels would fail too.
    for (Case c :
         {Case{"English", "YOUR PRIVACY", "TERMS OF SERVICE", "PRIVACY POLICY"},
          Case{"German", "DEINE PRIVATSPHÄRE", "NUTZUNGSBEDINGUNGEN", "DATENSCHUTZERKLÄRUNG"},
          Case{"Russian", "ВАША КОНФИДЕНЦИАЛЬНОСТЬ", "УСЛОВИЯ ИСПОЛЬЗОВАНИЯ", "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ"},
          Case{"Japanese", "プライバシー", "利用規約", "プライバシーポリシー"}}) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(brindle::Localization::Instance().SetLanguage(c.language));
        Frame();
        EXPECT_TRUE(Shown(c.title));
        EXPECT_EQ(Label(ConsentDialogSkin::kTermsButton), c.terms);
        EXPECT_EQ(Label(ConsentDialogSkin::kPrivacyButton), c.privacy);
    }
    // Every text of the dialog has its translation in every language.
    auto& loc = brindle::Localization::Instance();
    for (const std::string& language : loc.languages()) {
        // The keys are the English texts themselves, so English is left out of the check for
        // translations.
        if (language == brindle::Localization::kEnglish) continue;
        ASSERT_TRUE(loc.SetLanguage(language));
        for (const char* key :
             {"YOUR PRIVACY", "TERMS OF SERVICE", "PRIVACY POLICY",
              "We and our advertising partners use data from this device to show adverts and to improve the "
              "game. Our Terms of Service and Privacy Policy say how."})
            EXPECT_TRUE(loc.HasTranslation(key)) << language << ": " << key;
    }

    // The buttons do what the platform's do: the links are recorded, OK closes and consents.
    ASSERT_TRUE(brindle::Button::FindById(ConsentDialogSkin::kTermsButton)->Press());
    // A count of exactly one also shows that no link was opened before this press.
    EXPECT_EQ(sdk->links().opened().size(), 1u);
    EXPECT_TRUE(sdk->consentDialog().IsShowing()) << "a link leaves the dialog open";
    ASSERT_TRUE(brindle::Button::FindById(ConsentDialogSkin::kOkButton)->Press());
    Frame();
    EXPECT_FALSE(sdk->consentDialog().IsShowing());
    EXPECT_FALSE(Shows("ConsentPanel"));
    // The consent has to reach the town's own tracking setting, not just close the dialog.
    EXPECT_TRUE(gc->Tracking());
}

TEST_F(ConsentPanelTest, WithoutTheTownTheDialogIsThePlainOne) {
    LoadTown();
    Wait(0.5f);
    ASSERT_NE(sdk->consentDialog().skin(), nullptr) << "the town registered its look";
    // The dialog of the first start is closed first, so the one shown further down is built anew,
    // after the skin has gone.
    ASSERT_TRUE(brindle::Button::FindById(ConsentDialogSkin::kOkButton)->Press());
    Frame();
    auto* registration = brindle::FindObjectOfType<ConsentSkinRegistration>();
    ASSERT_NE(registration, nullptr);
    // Destroying the registration's node stands in for the town going away. The frame after it
    // lets the removal take effect before the skin is read.
    brindle::Node::Destroy(&registration->node());
    Frame();
    EXPECT_EQ(sdk->consentDialog().skin(), nullptr) << "taken back with the town's interface";
    sdk->consentDialog().Show("https://example.com/terms", "https://example.com/privacy", [] {});
    Frame();
    EXPECT_TRUE(Shown("Your privacy"));
}

}  // namespace
