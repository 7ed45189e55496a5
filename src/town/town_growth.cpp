/*
 * Handles the steps by which the town grows: city level-ups, biome unlocks and bank upgrades. Each
 * changes the game record, directly or through TownEconomy, then saves it and refreshes what the
 * player sees. Level-up rewards and bank upgrades are settled in popup callbacks, which may run
 * much later and so hold a Ref to the controller and test it first.
 */
#include "town/town_growth.h"

#include <algorithm>
#include <memory>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "services/analytics.h"
#include "services/play_services.h"
#include "town/bank.h"
#include "town/biome.h"
#include "town/biome_generator.h"
#include "town/biome_type.h"
#include "town/camera_mover.h"
#include "town/game_controler.h"
#include "town/lock.h"
#include "town/popup_manager.h"
#include "town_features/task_manager.h"
#include "tutorials/tutorial.h"

using brindle::Log;

// ---- city level-up ---------------------------------------------------------------------------

void TownGrowth::LevelUpCheck() {
    if (!town_.assets()) return;
    // Every level above the last one rewarded owes its reward, whatever raised it: a build, a
    // landmark whose level the income tick showed during its animation, or a run that closed
    // before the claim. Each is announced once a run, one panel after the other.
    TownEconomy& economy = town_.economy();
    const int32_t level = economy.ReachedLevel();
    // rewardedCityLvl covers levels already claimed, announcedLevel_ those announced in this run
    // but perhaps not yet claimed. With 2 rewarded, 3 announced and 5 reached, panels start for 4
    // and 5.
    for (int32_t l = std::max(town_.gameData.rewardedCityLvl, announcedLevel_) + 1; l <= level; ++l) {
        ++pendingLevelUps_;
        town_.StartRoutine(LevelUpPanel(l, economy.LevelReward(l)));
    }
    // Without this, another check before the claim would announce the same levels again.
    announcedLevel_ = std::max(announcedLevel_, level);
}

brindle::Routine TownGrowth::LevelUpPanel(int32_t lvl, int32_t reward) {
    co_await brindle::Wait(1.0);
    // It waits its turn behind any other panel, and behind a minigame.
    GameControler& town = town_;
    if (town.panelIsActive || town.minigameRunning())
        co_await brindle::Until([&town] { return !town.panelIsActive && !town.minigameRunning(); });
    // Fetched after the waits, so the pointer is current when it is used.
    PopupManager* p = town.popupManager.get();
    if (!p) co_return;
    brindle::Ref<GameControler> self(&town);
    // The flag is shared by all copies of the callback, so a second call pays nothing.
    auto paid = std::make_shared<bool>(false);
    p->ShowLvlupPanel(lvl, reward, [self, paid, lvl, reward] {
        GameControler* gc = self.get();
        if (!gc || *paid) return;
        *paid = true;
        --gc->growth().pendingLevelUps_;
        gc->processInput = true;
        // The claim must precede SaveGame, or the saved record would lack both the diamonds and
        // the rewarded level.
        gc->economy().ClaimLevelReward(lvl, reward);
        gc->SaveGame();
        gc->SetTopPanel();
    });
}

// ---- biomes ----------------------------------------------------------------------------------

bool TownGrowth::UnlockBiome() {
    GameControler& town = town_;
    if (!town.assets()) return false;
    GameData& data = town.gameData;
    // Raised before the section is generated; a failure below takes the step back before anything
    // here is saved.
    data.biomesUnlocked += 1;
    const int32_t open = data.biomesUnlocked;
    // The first three biomes skip the generator; going from 3 to 4 is the first unlock that uses
    // it.
    if (open > 3) {
        BiomeGenerator* g = town.biomeGenerator.get();
        if (!g || !g->GenerateBiom()) {
            // Without its section the biome cannot be built on; the record stays as it was.
            data.biomesUnlocked -= 1;
            Log::Error(
                brindle::Format("GameControler: biome {0} could not be generated; it stays locked", open));
            return false;
        }
        town.SetInterstitialTime();
    }
    if (PlayServices* ps = town.playServices.get()) {
        // `open` is a count and the list starts at 0, so the fourth biome is at index 3.
        const size_t newest = static_cast<size_t>(open - 1);
        const auto& biomes = town.biomes;
        if (newest < biomes.size() && biomes[newest] && biomes[newest]->biomeType == &BiomeType::Winter())
            ps->AchievementWinterBiomeUnlocked();
        if (open == 3) ps->AchievementDesertBiomeUnlocked();
        if (open == 4) ps->AchievementFloatingBiomeUnlocked();
    }
    town.SaveGame();
    if (Lock* l = town.lockPanel.get()) l->tasksCompleted = 0;
    town.SetLockPanel();
    // The new limit is set before the camera moves, because TownGrowth::AfterBiomeUnlock scrolls
    // to maxY.
    if (CameraMover* cam = town.cameraMover.get()) cam->maxY = town.assets()->visual.GetMaxCameraPos(open);
    town.AfterBiomeUnlock();
    if (TaskManager* t = town.taskMgr.get()) t->SetupTasks(open);
    if (Analytics* a = town.analytics.get()) a->LogBiomeUnlocked(open);
    if (Tutorial* t = town.tutorial.get()) t->BiomeUnlocked();
    return true;
}

void TownGrowth::AfterBiomeUnlock() {
    if (CameraMover* cam = town_.cameraMover.get()) cam->MoveSmooth(cam->maxY);
}

// ---- the bank --------------------------------------------------------------------------------

void TownGrowth::OfferBank() {
    GameControler& town = town_;
    PopupManager* p = town.popupManager.get();
    if (!p || !town.assets()) {
        // No panel will open to give input back, so it is restored here.
        town.processInput = true;
        return;
    }
    // With no priced level left, the offer has cost and gain 0 and is not affordable, and the
    // panel still opens.
    const TownEconomy::BankOffer offer = town.economy().NextBankLevel();
    const int32_t lvl = town.gameData.bankLvl;
    brindle::Ref<GameControler> self(&town);
    p->ShowBankPanel(
        offer.affordable, town.MaxGold(), offer.gain, offer.cost,
        [self] {
            if (GameControler* gc = self.get()) gc->UpgradeBank();
        },
        [self] {
            if (GameControler* gc = self.get()) gc->processInput = true;
        },
        lvl);
}

void TownGrowth::UpgradeBank() {
    // The economy checks the price again at purchase; on refusal nothing has changed, so nothing
    // is saved.
    if (!town_.economy().UpgradeBank()) return;
    if (Bank* b = town_.bank.get()) b->Upgrade();
    town_.SaveGame();
    town_.SetTopPanel();
}
