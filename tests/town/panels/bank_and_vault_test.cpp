// The bank building sold for diamonds from its own panel, and the vault that shows how full the
// coin storage is while the town earns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "panels_fixture.h"
#include "platform/engine/log.h"
#include "platform/render/art_book.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "town/bank.h"
#include "town/dynamic_filled_image.h"
#include "town/panels/bank_panel.h"
#include "town/panels/vault.h"

namespace {

using panels_test::PanelsTest;

class BankAndVaultTest : public PanelsTest {
protected:
    Bank* bank() { return gc->bank.get(); }
    BankPanel* bankPanel() { return popups()->Panel<BankPanel>(popups()->bankPanel); }
    static brindle::SpriteRef BankPicture(int level) {
        return brindle::ArtBook::Get("town/bank/" + std::to_string(level));
    }
};

TEST_F(BankAndVaultTest, TheBankSellsItsNextLevelAndRisesBehindScaffolding) {
    StartFreePlay(150, 25, [](GameData& d) { d.bankLvl = 1; });
    const auto& economy = assets->economy;
    ASSERT_EQ(bank()->lvl, 1) << "the bank shows its stored level";
    const int32_t capBefore = gc->MaxGold();
    // The bank level bought earlier already counts: the city's cap and the first step.
    ASSERT_EQ(capBefore, economy.GetBankMoneyCaps(gc->gameData.cityLvl) + economy.bankMoneyCaps[1] -
                             economy.bankMoneyCaps[0]);
    const int32_t gain = economy.bankMoneyCaps[2] - economy.bankMoneyCaps[1];

    gc->ProcessBankClick();
    Wait(0.4f);
    ASSERT_TRUE(Shows("BankPanel")) << Panels();
    EXPECT_FALSE(gc->processInput) << "the bank holds the town while it is open";
    // The cap the town has now, what the upgrade adds and the cap after it, and the bank's level.
    EXPECT_EQ(bankPanel()->titleTxt->text, "BANK LVL 2");
    EXPECT_EQ(bankPanel()->maxGoldTxt->text, std::to_string(capBefore) + " max");
    EXPECT_EQ(bankPanel()->bonusTxt->text, "+" + std::to_string(gain));
    EXPECT_EQ(bankPanel()->nextGoldTxt->text, std::to_string(capBefore + gain) + " max");
    EXPECT_EQ(LabelOf("bank.upgrade"), std::to_string(economy.bankUpgradeCost[1]));

    ASSERT_TRUE(Press("bank.upgrade"));
    const int32_t diamondsAfter = 25 - economy.bankUpgradeCost[1];
    EXPECT_EQ(gc->gameData.diamonds, diamondsAfter);
    EXPECT_EQ(gc->gameData.bankLvl, 2);
    EXPECT_EQ(SavedRecord().bankLvl, 2) << "saved at once";
    EXPECT_EQ(SavedRecord().diamonds, diamondsAfter);
    EXPECT_EQ(gc->topPanel->shownDiamonds, diamondsAfter);
    EXPECT_EQ(gc->MaxGold(), capBefore + gain) << "the cap rises by what the panel offered";

    // Scaffolding for three seconds, then the bigger bank and the sparkle.
    ASSERT_NE(bank()->buildAnimation.get(), nullptr);
    ASSERT_NE(BankPicture(1), BankPicture(2)) << "each level has its own picture";
    EXPECT_TRUE(bank()->buildAnimation->activeSelf());
    EXPECT_EQ(bank()->spriteRenderer->sprite, BankPicture(1)) << "the old bank stands behind the scaffolding";
    Wait(2.8f);
    EXPECT_TRUE(bank()->animating());
    EXPECT_EQ(bank()->spriteRenderer->sprite, BankPicture(1));
    Wait(0.3f);
    EXPECT_EQ(bank()->spriteRenderer->sprite, BankPicture(2));
    ASSERT_NE(bank()->completeParticles.get(), nullptr);
    EXPECT_TRUE(bank()->completeParticles->isPlaying());
    Wait(0.4f);
    EXPECT_FALSE(bank()->buildAnimation->activeSelf()) << "the scaffolding shrinks away";
    EXPECT_FALSE(Shows("BankPanel")) << "upgrading closes the panel";
    EXPECT_TRUE(gc->processInput);

    // Opened again, the panel starts from the new level and the new cap.
    gc->ProcessBankClick();
    Wait(0.4f);
    EXPECT_EQ(bankPanel()->titleTxt->text, "BANK LVL 3");
    EXPECT_EQ(bankPanel()->maxGoldTxt->text, std::to_string(capBefore + gain) + " max");
    EXPECT_EQ(bankPanel()->bonusTxt->text,
              "+" + std::to_string(economy.bankMoneyCaps[3] - economy.bankMoneyCaps[2]));
}

TEST_F(BankAndVaultTest, TheBankPanelShowsTheCapTheTownHasAndIncomeStopsThere) {
    // A new town: city level 1, bank level 0. The panel once read the bank's row of the cap
    // table (200) while the cap was the city's (350).
    StartFreePlay(0, 100, [](GameData& d) { d.houseLevels = {3, 3, 3, 3}; });
    ASSERT_EQ(gc->gameData.bankLvl, 0);
    const int32_t cap = gc->MaxGold();
    ASSERT_EQ(cap, assets->economy.GetBankMoneyCaps(gc->gameData.cityLvl));
    gc->ProcessBankClick();
    Wait(0.4f);
    EXPECT_EQ(bankPanel()->titleTxt->text, "BANK LVL 1");
    EXPECT_EQ(bankPanel()->maxGoldTxt->text, std::to_string(cap) + " max");
    const int32_t gain = assets->economy.bankMoneyCaps[1] - assets->economy.bankMoneyCaps[0];
    EXPECT_EQ(bankPanel()->nextGoldTxt->text, std::to_string(cap + gain) + " max");
    ASSERT_TRUE(Press("bank.upgrade"));
    Wait(0.4f);

    // Income fills the coins up to the raised cap and no further; the vault says the same.
    gc->gameData.gold = static_cast<float>(cap + gain - 1);
    Wait(3.0f);
    EXPECT_EQ(gc->gameData.gold, static_cast<float>(cap + gain));
    ASSERT_TRUE(Press("top.vault"));
    Wait(0.6f);
    auto* vault = popups()->Panel<Vault>(popups()->vaultPanel);
    EXPECT_EQ(vault->fillText->text, std::to_string(cap + gain) + "/" + std::to_string(cap + gain));
}

TEST_F(BankAndVaultTest, ABankTheTownCannotPayForOrThatIsAtItsTopLevelSellsNothing) {
    struct Case {
        const char* what;
        int32_t bankLvl, diamonds;
    };
    const int32_t topLevel = static_cast<int32_t>(assets->economy.bankUpgradeCost.size());
    const Case cases[] = {
        {"too few diamonds", 0, assets->economy.bankUpgradeCost[0] - 1},
        {"past the last priced level", topLevel, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartFreePlay(150, c.diamonds, [&](GameData& d) { d.bankLvl = c.bankLvl; });
        gc->ProcessBankClick();
        Wait(0.4f);
        ASSERT_TRUE(Shows("BankPanel"));
        EXPECT_FALSE(Usable("bank.upgrade"));
        EXPECT_FALSE(Press("bank.upgrade"));
        // Only the bank at its top level says there is nothing more to buy.
        const bool top = c.bankLvl == topLevel;
        EXPECT_EQ(LabelOf("bank.upgrade"),
                  top ? "MAX LEVEL" : std::to_string(assets->economy.bankUpgradeCost[0]));
        EXPECT_EQ(bankPanel()->upgradeGroup->activeSelf(), !top);
        // A direct call is refused the same way: no level for nothing, no negative purse.
        gc->UpgradeBank();
        EXPECT_EQ(gc->gameData.bankLvl, c.bankLvl);
        EXPECT_EQ(gc->gameData.diamonds, c.diamonds);
        EXPECT_FALSE(bank()->animating());
        ASSERT_TRUE(Press("bank.close"));
        Wait(0.4f);
        EXPECT_FALSE(Shows("BankPanel"));
        EXPECT_TRUE(gc->processInput) << "closing gives the town back";
    }
}

TEST_F(BankAndVaultTest, TheBankIgnoresTapsWhileTheTownIsBusy) {
    StartFreePlay();
    gc->processInput = false;
    gc->ProcessBankClick();
    Wait(0.4f);
    EXPECT_FALSE(Shows("BankPanel"));
}

TEST_F(BankAndVaultTest, TheVaultFollowsTheCoinsEveryFrameWhileItIsShown) {
    // Two top-level houses earn a coin or two a second.
    StartFreePlay(100, 10, [](GameData& d) { d.houseLevels = {3, 3}; });
    ASSERT_GT(gc->Population(), 0);
    ASSERT_TRUE(Press("top.vault"));
    Wait(0.6f);
    auto* vault = popups()->Panel<Vault>(popups()->vaultPanel);
    const std::string cap = std::to_string(gc->MaxGold());
    auto expectedText = [&] { return std::to_string(static_cast<int32_t>(gc->gameData.gold)) + "/" + cap; };
    EXPECT_EQ(vault->fillText->text, expectedText());
    const std::string first = vault->fillText->text;

    Wait(3.0f);
    EXPECT_EQ(vault->fillText->text, expectedText());
    EXPECT_NE(vault->fillText->text, first) << "income while the vault is open shows in it";
    Wait(1.2f);  // the bar glides to where the coins are
    ASSERT_NE(vault->fillImage.get(), nullptr);
    EXPECT_NEAR(vault->fillImage->fillAmount, gc->gameData.gold / static_cast<float>(gc->MaxGold()), 0.02f);
    EXPECT_FALSE(vault->bonusSection->activeInHierarchy()) << "no bonus below the cap";
}

}  // namespace
