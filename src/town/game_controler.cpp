/*
 * Joins the town's scene to the helpers that do its work. Taps and drags arrive through the input
 * manager's signals and, unless input is held, go on to the tutorial gate, the build flow, the
 * growth helper or the camera. Once startedUp_ is set, Update runs a tick about once a second that
 * advances the economy, redraws the top panel and refreshes the plots' alerts. A puzzle started
 * here reports back through a callback to the build flow, which then starts the plot's timer. Most
 * helpers are reached through references that may be empty, so they are tested before use.
 */
#include "town/game_controler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "plover/ads_network_mediation.h"
#include "plover/ads_network_vendor_ads.h"
#include "plover/plover.h"
#include "plover/plover_ads_manager.h"
#include "plover/plover_settings.h"
#include "services/analytics.h"
#include "services/analytics_consent.h"
#include "services/attribution_analytics.h"
#include "services/audio_manager.h"
#include "services/gdpr.h"
#include "services/notification_manager.h"
#include "services/play_services.h"
#include "town/bank.h"
#include "town/biome.h"
#include "town/blackout.h"
#include "town/bottom_panel.h"
#include "town/camera_mover.h"
#include "town/house_slot.h"
#include "town/input_manager.h"
#include "town/lock.h"
#include "town/popup_manager.h"
#include "town/rank_panel.h"
#include "town/rewarded_ads.h"
#include "town/save_system.h"
#include "town/special_house_slot.h"
#include "town/top_panel.h"
#include "town/town_service_hooks.h"
#include "town_features/daily_reward.h"
#include "town_features/task_manager.h"
#include "town_features/vadezizuzu.h"
#include "tutorials/tutorial.h"

using brindle::Log;

namespace {
// The table accessors return references, so without assets they need a lasting empty vector to
// refer to.
const std::vector<int32_t> kEmpty;

template <class T>
T* Get(const brindle::Ref<T>& r) {
    return r.get();
}
}  // namespace

GameControler::GameControler() : mowingLimit(5), currentMowing(1) {
    processInput = true;
}

// ---- accessors -------------------------------------------------------------------------

const std::map<int32_t, int32_t>& GameControler::SpecialBuildings() const {
    // Static, because the returned reference must outlive the call when the record has no landmark
    // map.
    static const std::map<int32_t, int32_t> none;
    return gameData.specialBuildings ? *gameData.specialBuildings : none;
}
std::array<int32_t, 3> GameControler::TasksTypes() const {
    return {gameData.task1Type, gameData.task2Type, gameData.task3Type};
}
std::array<std::array<int32_t, 3>, 3> GameControler::taskData() const {
    return {gameData.task1Data, gameData.task2Data, gameData.task3Data};
}
const std::vector<int32_t>& GameControler::HousesPrices() const {
    return assets() ? assets()->tables.housesPrices : kEmpty;
}
const std::vector<int32_t>& GameControler::HousesTimes() const {
    return assets() ? assets()->tables.housesTimes : kEmpty;
}
const std::vector<int32_t>& GameControler::AreaPrices() const {
    return assets() ? assets()->tables.areaPrices : kEmpty;
}
const std::vector<int32_t>& GameControler::AreaTimes() const {
    return assets() ? assets()->tables.areaTimes : kEmpty;
}
const std::vector<int32_t>& GameControler::SpeedUpCosts() const {
    return assets() ? assets()->tables.speedUpCosts : kEmpty;
}
const std::vector<int32_t>& GameControler::UpgradePremiumCosts() const {
    return assets() ? assets()->tables.upgradePremiumCosts : kEmpty;
}
// Unlike the table accessors above, this one and the next two have no fallback: assetsData must be
// set before they are called.
const ::HousesCollection& GameControler::HousesCollection() const {
    return assetsData->houses;
}
const ::AreaCollection& GameControler::AreaCollection() const {
    return assetsData->areas;
}
const ::EconomyDesignData& GameControler::EconomyDesignData() const {
    return assetsData->economy;
}

// ---- popups and input ------------------------------------------------------------------

void GameControler::ShowBlackPanel() {
    if (PopupManager* p = popupManager.get()) p->ShowBlackPanel();
    // Set even when there is no popup manager, so taps stop whether or not a backdrop appears.
    processInput = false;
}
void GameControler::HideBlackPanel() {
    if (PopupManager* p = popupManager.get()) p->HideBlackPanel();
    processInput = true;
}
// For a caller that still holds the input: HideBlackPanel would turn processInput back on.
void GameControler::HideBlackPanelWithoutChangingInput() {
    if (PopupManager* p = popupManager.get()) p->HideBlackPanel();
}
void GameControler::ShowRank() {
    if (RankPanel* r = rankPanel.get()) r->Show();
}
void GameControler::ShowTasksPanel() {
    if (panelIsActive) return;
    if (TaskManager* t = taskMgr.get()) t->ShowTasks();
}
void GameControler::MoveCamera(float distance) {
    if (!processInput) return;
    if (CameraMover* c = cameraMover.get()) c->Move(distance);
}

// ---- start-up --------------------------------------------------------------------------

void GameControler::Awake() {
    townHooks_ = services::TownHooksRegistration(TownServiceHooks(*this));
}

void GameControler::OnDestroy() {
    // The hooks were built from *this, so their registration must not outlast the object.
    townHooks_.Clear();
}

void GameControler::OnEnable() {
    if (InputManager* in = inputMgr.get()) {
        // Old connections go first; otherwise a second enable without a disable between would run
        // each handler twice per tap.
        inputConnections_.clear();
        inputConnections_.emplace_back(
            in->OnHouseClicked.Connect([this](HouseSlot& h) { ProcessHouseClick(h); }));
        inputConnections_.emplace_back(in->OnLockClicked.Connect([this] { ProcessLockClick(); }));
        inputConnections_.emplace_back(in->OnBankClicked.Connect([this] { ProcessBankClick(); }));
        inputConnections_.emplace_back(in->OnDrag.Connect([this](float d) { MoveCamera(d); }));
        inputConnections_.emplace_back(
            in->OnSpecialHouseClicked.Connect([this](SpecialHouseSlot& s) { ProcessSpecialHouseClick(s); }));
    }
    startUp_.StartServices();
}

void GameControler::OnDisable() {
    inputConnections_.clear();
    // Flushed here as well as on pause and quit, since whichever of them comes last may be the
    // record's final chance to be written.
    record_.Flush();
}

void GameControler::Start() {
    startUp_.Run();
}

brindle::Routine GameControler::RankCheck(bool afterStart) {
    co_await brindle::Wait(0.5);
    if (RankPanel* r = rankPanel.get()) r->CheckIfFirstPlace(Population());
    // After a return from the background unchanged rows are saved all the same: that save stamps
    // the time of return, from which the next start counts offline income. After start, the
    // start-up's own save already holds them.
    if (TaskManager* t = taskMgr.get()) t->DisplayProgress(/*storeUnchanged=*/!afterStart);
}

void GameControler::DailyReward(brindle::DateTime now) {
    // A rolling 24 hours, not a change of date: a stamp of 20:00 keeps the panel away until 20:00
    // the next day. Neither the stamp nor the count is moved in this method.
    if (now.SecondsSince(gameData.lastDailyReward) < 86400.0) return;
    ShowBlackPanel();
    if (::DailyReward* d = dailyReward.get()) {
        d->OnlyShow();
        d->Setup(gameData.dailyRewardCount);
    }
    Save();
}

void GameControler::SetInterstitialTime() {
    StartRoutine(InterstitialPacing());
}

brindle::Routine GameControler::InterstitialPacing() {
    co_await brindle::Wait(1.0);
    // A player past the third biome is a returning one: the server gives them a later first
    // interstitial after launch (an absent value reads as the SDK's default).
    if (gameData.biomesUnlocked > 3)
        plover::Plover::SetMetadataValue(
            plover::PloverSettings::InterstitialFirstBootKey,
            plover::Plover::GetMetadataValueRaw("interstitial_first_boot_later"));
}

void GameControler::FinishTutorial() {
    if (auto* m = mowingElement.get()) m->SetActive(true);
    if (AttributionAnalytics* a = attributionAnalytics.get()) a->IncreaseConversionValue(3);
    // Set before Save so the stored record holds it. Update reads the same flag and would hide the
    // mowing element again if it stayed false.
    gameData.tutorialFinished = true;
    Save();
}

// ---- per frame -------------------------------------------------------------------------

void GameControler::Tick() {
    if (!assets()) return;
    // The economy steps first, so the top panel drawn next shows its result.
    economy_.Tick();
    SetTopPanel();
    SetupHouseAlerts();
}

void GameControler::Update() {
    if (!startedUp_) return;
    // orthographicSize is half the view's height, so together with the camera's y it gives the
    // visible band of the town.
    if (const brindle::Camera* cam = brindle::Camera::main())
        Biome::WakeNear(biomes, cam->transform().position().y, cam->orthographicSize);
    timer += brindle::Time::deltaTime();
    if (timer >= 1.0f) {
        // What is left over beyond a second is dropped: at most one tick a frame.
        timer = 0;
        Tick();
    }
    // A backdrop with no open panel is taken down on the next frame, and HideBlackPanel turns
    // processInput on with it. A flow that must hold taps for longer cannot rely on the backdrop
    // alone; that is why the click handlers also test for deliveries and minigames.
    if (!panelIsActive && isBlackPanelActive) HideBlackPanel();
    if (auto* m = mowingElement.get()) {
        bool show = !panelIsActive && gameData.tutorialFinished;
        // Compared first, so SetActive runs on a change and not on every frame.
        if (m->activeSelf() != show) m->SetActive(show);
    }
}

void GameControler::OnApplicationPause(bool paused) {
    isPause = paused;
    if (paused) record_.Flush();  // the system may end a paused app without a word
}

void GameControler::OnApplicationQuit() {
    record_.Flush();
}

void GameControler::OnApplicationFocus(bool focused) {
    // Only a focus gained while isPause is set refreshes the town. While an ad plays, the return
    // leaves isPause as it is, so a later focus can still do the refresh.
    if (!focused || !isPause || adIsPlaying) return;
    SetupHouses();
    SetupHouseAlerts();
    if (gameData.tasksGenerated) StartRoutine(RankCheck(false));
    isPause = false;
}

// ---- town set-up -----------------------------------------------------------------------

void GameControler::SetupHouses() {
    // Each biome gets an offset of eight per place in the list into the shared level and sprite
    // lists: the biome at index 2 starts at 16.
    for (size_t i = 0; i < biomes.size(); ++i) {
        if (Biome* b = biomes[i].get())
            b->SetupHouses(gameData.houseLevels, gameData.houseImgIndexes, static_cast<int32_t>(i * 8),
                           gameData.areasGeneralIndexes);
    }
}

int32_t GameControler::CheckCityLevel() {
    return economy_.RaiseCityLevel();
}

void GameControler::SetTopPanel() {
    if (!assets()) return;
    // Redrawing the panel also runs the city level check, so each path through here, the tick
    // included, can raise the level. It comes before the gold and diamonds are read, so a change
    // it makes to them shows in the same draw.
    const int32_t level = CheckCityLevel();
    if (TopPanel* t = topPanel.get())
        t->Setup(CurrentGold(), gameData.diamonds, economy_.IncomePerMinute(), level,
                 economy_.LevelProgress(level), Population(), gameData.cityname);
}

// Queues a plot for the next alert pass. A plot may be queued twice: the pass skips an entry whose
// TakeAlertChange has nothing to report.
void GameControler::QueueAlertCheck(HouseSlot& slot) {
    alertChecks_.emplace_back(&slot);
}

// The first call goes over every plot of every biome; later calls look only at the queued ones,
// which keeps the tick cheap. Clearing alertsAllChecked_ brings back the full pass.
void GameControler::SetupHouseAlerts() {
    if (!alertsAllChecked_) {
        alertsAllChecked_ = true;
        alertChecks_.clear();
        for (auto& b : biomes) {
            if (Biome* biome = b.get()) {
                for (auto& h : biome->houses)
                    if (HouseSlot* slot = h.get()) {
                        // This pass covers the plot whatever its state, so a pending change is
                        // taken now and its result ignored.
                        slot->TakeAlertChange();
                        slot->SetupAlert(slot->level < HouseSlot::kMaxLevel);
                    }
            }
        }
        return;
    }
    // In the town's order, as a pass over every plot would go.
    auto checks = std::move(alertChecks_);
    // A moved-from vector has no promised content, so it is emptied explicitly. Checks queued
    // while the loop below runs land here and wait for the next pass, and the list being walked
    // does not change.
    alertChecks_.clear();
    // Plots that are gone must leave before the sort, whose comparison dereferences both sides.
    std::erase_if(checks, [](const brindle::Ref<HouseSlot>& h) { return !h.get(); });
    std::stable_sort(checks.begin(), checks.end(), [](const auto& a, const auto& b) {
        return a.get()->generalIndex < b.get()->generalIndex;
    });
    for (auto& h : checks) {
        HouseSlot* slot = h.get();
        if (!slot || !slot->TakeAlertChange()) continue;
        slot->SetupAlert(slot->level < HouseSlot::kMaxLevel);
    }
}

void GameControler::SetLockPanel() {
    if (!assets()) return;
    int32_t p = Population();
    // The tasks take the new population before the lock is refreshed, so the lock does not follow
    // older task progress.
    if (TaskManager* t = taskMgr.get()) t->UpdateTasks(p);
    int32_t req = GetReqPopulation();
    if (Lock* l = lockPanel.get()) {
        l->SetPosition(assets()->visual.GetLockPos(gameData.biomesUnlocked), gameData.biomesUnlocked, req);
        l->SetCanUnlockNew();
    }
}

// ---- currencies ------------------------------------------------------------------------

void GameControler::PayForBuild(int32_t cost, bool premium) {
    // Nothing tells the caller whether the purse could bear the cost, so that has to be settled
    // before this call. Diamonds are logged with their amount, coins only as an event.
    if (premium) {
        if (Analytics* a = analytics.get()) a->LogDiamondsSpentEvent(cost);
        economy_.Pay(cost, true);
        return;
    }
    if (!Analytics::SendEvent("Spend_coins"))
        Log::Warning("Analytics is not initialized: Spend_coins not sent");
    economy_.Pay(cost, false);
}

void GameControler::AddCoins(int32_t num) {
    economy_.AddCoins(num);
    Save();
    SetTopPanel();
}

void GameControler::AddDiamonds(int32_t num) {
    economy_.AddDiamonds(num);
    Save();
    SetTopPanel();
}

void GameControler::CheckPopulation() {
    if (PlayServices* p = playServices.get()) p->ReportPopulation(Population());
}

// ---- clicks ----------------------------------------------------------------------------

void GameControler::ProcessHouseClick(HouseSlot& house) {
    // While a minigame loads behind its fade, or shows, the town is away: a tap that still
    // reached it would open an offer over the minigame (the mowing game leaves processInput to
    // the backdrop's per-frame check).
    if (!processInput || buildFlow_.delivering() || minigameRunning()) return;
    // Input goes off before an offer can open, so a second tap cannot open another one on top. A
    // plot in a biome still locked gets it back at once; otherwise the flow behind the tutorial
    // gate has to return it.
    processInput = false;
    if (gameData.biomesUnlocked < house.biomeIndex)
        processInput = true;
    else
        tutorialGate_.Tap(house);
    if (AudioManager* audio = AudioManager::Find()) audio->PlayClick();
}

void GameControler::ProcessSpecialHouseClick(SpecialHouseSlot& specialHouse) {
    if (!processInput || buildFlow_.delivering() || minigameRunning()) return;
    processInput = false;
    // A landmark already built, or one in a locked biome, has nothing to offer, so the input is
    // handed straight back.
    if (specialHouse.build || gameData.biomesUnlocked < specialHouse.biomeIndex) {
        processInput = true;
        return;
    }
    buildFlow_.OfferSpecialHouse(specialHouse);
}

void GameControler::ProcessLockClick() {
    // Completing three tasks makes the lock ready; the biome opens only once their rewards
    // are collected, else the task list shows what is left to do.
    if (minigameRunning()) return;
    // processInput is not tested on this path; ShowTasksPanel does nothing while another panel is
    // active.
    const Lock* l = lockPanel.get();
    const TaskManager* t = taskMgr.get();
    if (l && l->canUnlock && t && t->collectedTasks == 3) {
        UnlockBiom();
        return;
    }
    ShowTasksPanel();
}

bool GameControler::UnlockBiom() {
    return growth_.UnlockBiome();
}

void GameControler::AfterBiomeUnlock() {
    growth_.AfterBiomeUnlock();
}

void GameControler::ProcessBankClick() {
    if (!processInput || buildFlow_.delivering() || minigameRunning()) return;
    // Held before the offer opens, as for a plot, so that two quick taps cannot open two panels.
    processInput = false;
    growth_.OfferBank();
}

void GameControler::UpgradeBank() {
    growth_.UpgradeBank();
}

// ---- the build cycle: the build flow's ----------------------------------------------------

void GameControler::BuildHouse(HouseSlot& house, int32_t spriteIndex) {
    buildFlow_.BuildHouse(house, spriteIndex);
}
void GameControler::BuildArea(HouseSlot& house, int32_t spriteIndex) {
    buildFlow_.BuildArea(house, spriteIndex);
}
void GameControler::UpgradeHouse(HouseSlot& house, int32_t spriteIndex) {
    buildFlow_.UpgradeHouse(house, spriteIndex);
}
void GameControler::BuildSpecialHouse(SpecialHouseSlot& specialHouse, int32_t index) {
    buildFlow_.BuildSpecialHouse(specialHouse, index);
}
void GameControler::DestroyBuilding(HouseSlot& house) {
    buildFlow_.DestroyBuilding(house);
}
// The puzzle callbacks below come back through this method and the next, which pass the finished
// puzzle on to the build flow.
void GameControler::CompleteHouseBuild(HouseSlot& house, int32_t spriteIndex) {
    buildFlow_.CompleteHouseBuild(house, spriteIndex);
}
void GameControler::CompleteSpecialHouseBuild(SpecialHouseSlot& specialHouse, int32_t index) {
    buildFlow_.CompleteSpecialHouseBuild(specialHouse, index);
}
void GameControler::HouseCompletion(HouseSlot& house, int32_t spriteIndex) {
    buildFlow_.HouseCompletion(house, spriteIndex);
}
void GameControler::AreaCompletion(HouseSlot& house, int32_t spriteIndex) {
    buildFlow_.AreaCompletion(house, spriteIndex);
}
void GameControler::HouseCallback(HouseSlot& house, int32_t spriteIndex) {
    buildFlow_.HouseCallback(house, spriteIndex);
}
void GameControler::AreaCallback(HouseSlot& house, int32_t spriteIndex) {
    buildFlow_.AreaCallback(house, spriteIndex);
}
void GameControler::SpecialCompletion(SpecialHouseSlot& specialHouse, int32_t index) {
    buildFlow_.SpecialCompletion(specialHouse, index);
}

// Maps a stored level to a place in the list. A level inside the list is used as it is; one
// outside wraps into 5..18, with 12 replaced by 13. With 20 levels, 25 gives 5 + 20 % 14 = 11, and
// 26 gives 12 and so 13.
int32_t GameControler::PackingLevelIndex(int32_t upgradeMiniGameLvl, size_t levelCount) {
    if (upgradeMiniGameLvl >= 0 && static_cast<size_t>(upgradeMiniGameLvl) < levelCount)
        return upgradeMiniGameLvl;
    // In C++ the remainder takes the dividend's sign, so 14 is added and the remainder taken
    // again: level -1 gives -6, then 8, then 13. The 64-bit type keeps the subtraction from
    // overflowing at the lowest int32_t.
    int64_t wrapped = 5 + ((static_cast<int64_t>(upgradeMiniGameLvl) - 5) % 14 + 14) % 14;
    if (wrapped == 12) wrapped = 13;
    // The town's list is never shorter than 20; a shorter one still gives one of its levels.
    return levelCount == 0 ? 0 : static_cast<int32_t>(static_cast<size_t>(wrapped) % levelCount);
}

// Picks the level for the next upgrade puzzle. The count climbs by one and steps from 11 to 13; on
// reaching 19 it sets aboveFive, and from then on each call draws a level at random.
void GameControler::UpgradeMiniGameLevel() {
    if (gameData.aboveFive) {
        gameData.upgradeMiniGameLvl = brindle::Random::Range(5, 19);
        // A draw of 12 becomes 13, so 13 stands for two of the possible draws.
        if (gameData.upgradeMiniGameLvl == 12) gameData.upgradeMiniGameLvl = 13;
    } else {
        gameData.upgradeMiniGameLvl += 1;
        if (gameData.upgradeMiniGameLvl == 12) gameData.upgradeMiniGameLvl = 13;
        if (gameData.upgradeMiniGameLvl == 19) gameData.aboveFive = true;
    }
}

// ---- minigame scenes -------------------------------------------------------------------

void GameControler::LoadBuildMinigame(HouseSlot& house, int32_t spriteIndex) {
    // The callback runs when the puzzle is over, perhaps long after this call. It holds a Ref and
    // not the bare reference, so a plot that has gone by then is skipped and nothing is completed.
    brindle::Ref<HouseSlot> slot(&house);
    minigames_.Run(MinigameRunner::Game::BuildPuzzle, {house.biome, spriteIndex, {}},
                   [this, slot, spriteIndex] {
                       if (HouseSlot* h = slot.get()) CompleteHouseBuild(*h, spriteIndex);
                   });
}

void GameControler::LoadSpecialBuildingMiniGame(SpecialHouseSlot& specialHouse, int32_t index) {
    brindle::Ref<SpecialHouseSlot> slot(&specialHouse);
    minigames_.Run(MinigameRunner::Game::BuildPuzzle, {specialHouse.biome, index, {}}, [this, slot, index] {
        if (SpecialHouseSlot* s = slot.get()) CompleteSpecialHouseBuild(*s, index);
    });
}

void GameControler::LoadUpgradeMinigame(HouseSlot& house, int32_t level, int32_t spriteIndex) {
    brindle::Ref<HouseSlot> slot(&house);
    // Stays empty when the assets hold no packing levels; the minigame is started all the same.
    Packing::GameLevelRef toPlay;
    if (const TownAssets* a = assetsData.get();
        a && a->packingLevels && !a->packingLevels->gameLevels.empty()) {
        const auto& levels = a->packingLevels->gameLevels;
        // PackingLevelIndex can return 0 for an empty list, so the emptiness test above must stay
        // ahead of this read.
        toPlay = levels[static_cast<size_t>(PackingLevelIndex(level, levels.size()))];
    }
    minigames_.Run(
        MinigameRunner::Game::PackingPuzzle, {house.biome, level, std::move(toPlay)},
        [this, slot, spriteIndex] {
            if (HouseSlot* h = slot.get()) CompleteHouseBuild(*h, spriteIndex);
        },
        MinigameRunner::Hand::BeforeTheBars);
    // The counter moves on when the puzzle is launched, not when it is solved. The level was
    // passed by value, so the puzzle just started keeps its own.
    UpgradeMiniGameLevel();
}

void GameControler::StartMowingGame() {
    // Sent on the tap itself, so it also counts players who close the panel without playing.
    Analytics::SendEvent("Click_mowing_the_grass");
    if (PopupManager* p = popupManager.get()) {
        // The panel may call back much later, so the controller is held by a Ref and looked up
        // again before the scene loads.
        brindle::Ref<GameControler> self(this);
        p->MowingPanel(
            [self] {
                if (GameControler* gc = self.get()) gc->LoadMowingScene();
            },
            currentMowing);
    }
}

void GameControler::LoadMowingScene() {
    // No completion callback is given, unlike the puzzles: mowing finishes no plot.
    minigames_.Run(MinigameRunner::Game::Mowing, {});
}
