// The puzzle's texts are in every language the game ships.
#include <gtest/gtest.h>

#include "platform/text/localization.h"

namespace {

// Switches one Localization through each loaded language and looks up the same four keys in it.
// English is skipped because the keys are themselves the English wording.
TEST(PackingTextsTest, EveryLanguageHasThePuzzlesTexts) {
    brindle::Localization loc;
    ASSERT_TRUE(loc.LoadFolder(brindle::Localization::DefaultFolder()));
    ASSERT_GE(loc.languages().size(), 11u);
    for (const std::string& language : loc.languages()) {
        if (language == brindle::Localization::kEnglish) continue;
        ASSERT_TRUE(loc.SetLanguage(language));
        for (const char* key :
             {"PUT ALL FURNITURE INSIDE", "YOU CAN SHIFT ELEMENTS TO MAKE SPACE", "SKIP", "WELL DONE!"}) {
            EXPECT_TRUE(loc.HasTranslation(key)) << language << ": " << key;
            // An entry can exist and still be blank, so its text is checked as well.
            EXPECT_NE(loc.Get(key), "") << language << ": " << key;
        }
    }
}

}  // namespace
