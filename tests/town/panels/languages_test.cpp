// The eleven languages of the carousel: every text the town's panels show has its translation
// in each, drawn with a font that has its glyphs; a text without one shows its English key and
// says so once.
#include <gtest/gtest.h>

#include <set>

#include "panels_fixture.h"
#include "platform/ui/font_library.h"
#include "town/panels/language_panel.h"
#include "town/panels/localized_text.h"
#include "town_features/daily_reward.h"

using namespace panels_test;

namespace {

// The helper below drives the panels through their buttons, so the tests cover texts that are
// written only when a panel opens or a switch flips.
class LanguagesTest : public PanelsTest {
protected:
    // Opens every panel once, closing each, so every text the panels write has been written.
    void OpenEveryPanel() {
        // ASSERT inside this helper returns from the helper alone; the calling test records the
        // failure and carries on with its next line.
        OfferLog offer;
        OpenBuildOffer(offer);
        ASSERT_TRUE(Press("build.gardens"));
        ASSERT_TRUE(Press("build.close"));
        Wait(0.4f);
        // Four passes, house or not at level 1 and 2, since the same panel is opened with
        // different arguments in each.
        for (bool house : {true, false})
            for (int32_t level : {1, 2}) {
                popups()->ShowHouseUpgradePanel(
                    true, 120, 3, 3, level, &BiomeType::Forest(), [](int32_t) {}, [] {}, [] {}, house, 0);
                Wait(0.4f);
                // Only the pass for a house at level 2 goes through the question about destroying
                // it. It is answered with no, so the upgrade panel is still there for the exit
                // press below.
                if (level == 2 && house) {
                    ASSERT_TRUE(Press("upgrade.destroy"));
                    Wait(0.4f);
                    ASSERT_TRUE(Press("destroy.no"));
                    Wait(0.4f);
                }
                ASSERT_TRUE(Press("upgrade.exit"));
                Wait(0.4f);
            }
        for (bool house : {true, false}) {
            popups()->ShowMaxLevelPanel(
                house, 3, &BiomeType::Forest(), 0, [] {}, [] {});
            Wait(0.4f);
            ASSERT_TRUE(Press("maxlevel.exit"));
            Wait(0.4f);
        }
        // Pairs an action that opens a panel with the id of the button that closes it. The presses
        // inside the actions drop their result; the asserted press on the closing button is what
        // reports a panel that did not come up, by printing its id.
        const std::vector<std::pair<std::function<void()>, const char*>> rest = {
            {[this] {
                 popups()->ShowSpeedUpPanel(
                     &BiomeType::Forest(), 0, 0, [] {}, [] {}, [] {}, 2, 10, 20, true);
             },
             "speedup.close"},
            {[this] {
                 popups()->ShowSpecialHousePanel(
                     4, [] {}, &BiomeType::Forest());
             },
             "special.exit"},
            {[this] {
                 popups()->ShowBankPanel(
                     true, 200, 150, 10, [] {}, [] {});
             },
             "bank.close"},
            {[this] { popups()->ShowLvlupPanel(2, 5, [] {}); }, "levelup.claim"},
            {[this] { popups()->ShowRewardPanel(100, [] {}); }, "reward.claim"},
            {[this] { popups()->ShowConnectionPanel(); }, "connection.ok"},
            {[this] { gc->StartMowingGame(); }, "mowing.exit"},
            {[this] { Press("top.vault"); }, "vault.exit"},
            {[this] { Press("bottom.gift"); }, "gift.close"},
            {[this] { Press("top.settings"); }, "options.close"},
            {[this] { gc->dailyReward->Show(); }, "daily.close"},
            {[this] { Press("bottom.encyclopedia"); }, "album.close"},
        };
        for (auto& [open, close] : rest) {
            open();
            Wait(0.6f);
            ASSERT_TRUE(Press(close)) << close;
            // Waits after each close so that one panel is gone before the next is opened.
            Wait(0.4f);
        }
        ASSERT_TRUE(Press("top.settings"));
        ASSERT_TRUE(Press("options.music"));  // both switch labels
        // The second press puts the setting back, so the pass for the next language starts from
        // the same switch position.
        ASSERT_TRUE(Press("options.music"));
        ASSERT_TRUE(Press("options.close"));
        Wait(0.4f);
    }
};

TEST_F(LanguagesTest, EveryLanguageOfTheCarouselHasItsTable) {
    auto& loc = brindle::Localization::Instance();
    for (const char* language : LanguagePanel::kLanguages) EXPECT_TRUE(loc.HasLanguage(language)) << language;
    EXPECT_EQ(brindle::Log::Count("is malformed"), 0);
    // Pages count from 0, and this is the page the carousel test in menus_test.cpp swipes to for
    // Chinese. A name that is not in the list gives -1.
    EXPECT_EQ(LanguagePanel::PageOf("Chinese"), 8);
    EXPECT_EQ(LanguagePanel::PageOf("Klingon"), -1);
}

TEST_F(LanguagesTest, EveryTextThePanelsShowIsTranslatedInAllElevenLanguages) {
    StartFreePlay(0);
    auto& loc = brindle::Localization::Instance();
    for (const char* language : LanguagePanel::kLanguages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(loc.SetLanguage(language));
        // Cleared after the switch and before the panels open, so the count below belongs to this
        // language's round of panels.
        brindle::Log::ClearCapture();
        OpenEveryPanel();
        EXPECT_EQ(brindle::Log::Count("Missing translation"), 0)
            << "a panel wrote a text without a translation";
        // A second check beside the log: it collects the keys from the text components themselves.
        // The set drops repeats, and parts not marked for localizing are passed over.
        std::set<std::string> keys;
        for (LocalizedText* t : brindle::FindObjectsOfType<LocalizedText>(true))
            for (const auto& part : t->parts)
                if (part.localize) keys.insert(part.text);
        // Guards the loop below, which would pass without checking anything if no keys were found;
        // at least 41 are required.
        EXPECT_GT(keys.size(), 40u);
        for (const auto& key : keys) EXPECT_TRUE(loc.HasTranslation(key)) << '"' << key << '"';
    }
}

TEST_F(LanguagesTest, TextsAreDrawnWithAFontThatHasTheirGlyphs) {
    StartFreePlay();
    struct Case {
        const char* language;
        const char* family;
        const char* town;
    };
    // Each case switches the language on the running town and reads the same tab label again, so
    // the font has to change along with the text.
    for (Case c : {Case{"Russian", brindle::FontLibrary::kLatin, "ГОРОД"},
                   Case{"Polish", brindle::FontLibrary::kLatin, "MIASTO"},
                   Case{"Japanese", brindle::FontLibrary::kCjk, "街"},
                   Case{"Chinese", brindle::FontLibrary::kCjk, "城镇"},
                   Case{"Korean", brindle::FontLibrary::kCjk, "마을"}}) {
        SCOPED_TRACE(c.language);
        brindle::Localization::Instance().SetLanguage(c.language);
        brindle::Text* label = ButtonOf("bottom.town")->node().GetComponentInChildren<brindle::Text>();
        EXPECT_EQ(label->plainText(), c.town);
        // The families are C strings, so EXPECT_STREQ compares their characters; EXPECT_EQ would
        // compare the pointers.
        EXPECT_STREQ(brindle::FontLibrary::FamilyFor(label->text), c.family);
        EXPECT_GT(label->lineCount(), 0) << "laid out with a font that was found";
    }
}

TEST_F(LanguagesTest, AMissingTranslationShowsTheEnglishKeyAndWarnsOnce) {
    StartFreePlay();
    auto& loc = brindle::Localization::Instance();
    ASSERT_TRUE(loc.SetLanguage("German"));
    brindle::Log::ClearCapture();
    brindle::Text* label = gc->topPanel->cityNameTxt.get();
    // The last argument is put behind the looked-up text: the key and " 3" become "A TEXT NOBODY
    // TRANSLATED 3". A failed lookup therefore keeps the added part.
    LocalizedText::Attach(label, "A TEXT NOBODY TRANSLATED", "", " 3");
    EXPECT_EQ(label->text, "A TEXT NOBODY TRANSLATED 3");
    EXPECT_EQ(loc.Get("A TEXT NOBODY TRANSLATED"), "A TEXT NOBODY TRANSLATED");
    // Going to Italian and back makes the attached label look its key up again in each language.
    // German has then been asked for the text by Attach, by Get and on the return, yet may log one
    // warning; Italian logs its own.
    loc.SetLanguage("Italian");
    loc.SetLanguage("German");
    EXPECT_EQ(brindle::Log::Count("Missing translation for \"A TEXT NOBODY TRANSLATED\" in German"), 1)
        << "said once, however often it is shown";
    EXPECT_EQ(brindle::Log::Count("Missing translation for \"A TEXT NOBODY TRANSLATED\" in Italian"), 1);
    EXPECT_EQ(LabelOf("bottom.town"), "STADT") << "translated texts are unaffected";
}

}  // namespace
