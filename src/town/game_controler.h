// The town controller: owns the town's record for the life of the process, starts the
// platform services, restores the town, pays offline income, runs the once-a-second economy
// tick, and carries the minigame scenes in and out behind a fade.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/engine/signal.h"
#include "services/town_hooks.h"
#include "toolkit/common_patterns/singleton_component.h"
#include "town/build_flow.h"
#include "town/game_data.h"
#include "town/minigame_runner.h"
#include "town/town_assets.h"
#include "town/town_economy.h"
#include "town/town_growth.h"
#include "town/town_record.h"
#include "town/town_settings.h"
#include "town/town_start_up.h"
#include "town/tutorial_gate.h"

namespace brindle {
class Node;
class Button;
class AsyncOperation;
}  // namespace brindle

class Analytics;
class AttributionAnalytics;
class BiomeGenerator;
class Biome;
class Bank;
class Blackout;
class BottomPanel;
class CameraMover;
class DailyReward;
class GDPR;
class HouseSlot;
class InputManager;
class Lock;
class NotificationManager;
class PlayServices;
class PopupManager;
class RankPanel;
class RewardedAds;
class SaveSystem;
class SpecialHouseSlot;
class TaskManager;
class TopPanel;
class Truck;
class Tutorial;
class Vadezizuzu;
class BiomeType;

class GameControler : public SingletonComponent<GameControler> {
public:
    GameControler();
    // The town's controller is found with Find() (null when no town runs); the town scene is
    // what makes it.

    // Scene references.
    brindle::Ref<InputManager> inputMgr;
    brindle::Ref<GDPR> gdpr;
    brindle::Ref<Vadezizuzu> vadezizuzu;
    brindle::Ref<RewardedAds> rewardedAds;
    brindle::Ref<TaskManager> taskMgr;
    brindle::Ref<BiomeGenerator> biomeGenerator;
    brindle::Ref<Analytics> analytics;
    brindle::Ref<PlayServices> playServices;
    brindle::Ref<NotificationManager> notificationManager;
    brindle::Ref<CameraMover> cameraMover;
    brindle::Ref<SaveSystem> saveSystem;
    brindle::Ref<PopupManager> popupManager;
    brindle::Ref<TopPanel> topPanel;
    brindle::Ref<BottomPanel> bottomPanel;
    brindle::Ref<Tutorial> tutorial;
    brindle::Ref<Truck> truck;
    brindle::Ref<Lock> lockPanel;
    brindle::Ref<Blackout> blackout;
    brindle::Ref<brindle::Node> cityObject;
    brindle::Ref<brindle::Node> cameraObject;  // the town camera's node, hidden while a minigame shows
    brindle::Ref<Bank> bank;
    std::vector<brindle::Ref<Biome>> biomes;
    brindle::Ref<brindle::Button> resetSaveBtn, showTasksBtn, optionsBtn, rankBtn, vaultBtn, diamondsBtn,
        mowingBtn;
    brindle::Ref<brindle::Node> vaultPanel;
    brindle::Ref<::DailyReward> dailyReward;
    brindle::Ref<AttributionAnalytics> attributionAnalytics;
    brindle::Ref<RankPanel> rankPanel;
    brindle::Ref<brindle::Node> mowingElement;

    // Designer data and settings (read once at start).
    std::shared_ptr<const TownAssets> assetsData;
    TownSettings settings;

    // Run-time state.
    GameData gameData;
    bool processInput = true;
    bool panelIsActive = false;
    bool isBlackPanelActive = false;
    bool blockBottomPanel = false;
    bool adIsPlaying = false;
    bool isPause = false;
    float timer = 0;
    brindle::Ref<HouseSlot> clickedHouse;
    int32_t mowingLimit = 5;
    int32_t currentMowing = 1;

    // Lifecycle. The services' hooks into the town are registered from Awake to OnDestroy.
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // Read accessors.
    const TownAssets* assets() const { return assetsData.get(); }
    // The economy over the record and the designer data.
    TownEconomy& economy() { return economy_; }
    const TownEconomy& economy() const { return economy_; }
    float CurrentGold() const { return economy_.CurrentGold(); }
    int32_t CurrentDiamonds() const { return gameData.diamonds; }
    int32_t BonusGold() const { return gameData.bonusGold; }
    int32_t MaxGold() const { return economy_.MaxGold(); }
    int32_t NextMaxGold() const { return economy_.NextMaxGold(); }
    int32_t Population() const { return economy_.Population(); }
    int32_t Level() const { return economy_.Level(); }
    int32_t GetReqPopulation() const { return economy_.ReqPopulation(); }
    int32_t BiomesUnlocked() const { return gameData.biomesUnlocked; }
    const std::map<int32_t, int32_t>& GeneratedBiomes() const { return gameData.generatedBiomes; }
    const std::vector<std::array<int32_t, 4>>& BiomesEnv() const { return gameData.biomeEnv; }
    const std::map<int32_t, brindle::DateTime>& BuildingTimes() const { return gameData.buildingTimes; }
    const std::map<int32_t, bool>& WasBuildingDuringBreak() const { return gameData.wasBuildingDuringBreak; }
    const std::map<int32_t, int32_t>& SpecialBuildings() const;
    std::array<int32_t, 3> TasksTypes() const;
    std::array<std::array<int32_t, 3>, 3> taskData() const;
    const std::string& CityName() const { return gameData.cityname; }
    const std::string& LocalizedCityName() const { return gameData.localizedCityName; }
    bool Music() const { return gameData.music; }
    bool SFX() const { return gameData.sfx; }
    const std::optional<std::string>& Language() const { return gameData.language; }
    brindle::DateTime LastDailyReward() const { return gameData.lastDailyReward; }
    int32_t DailyRewardCount() const { return gameData.dailyRewardCount; }
    bool TutorialFinished() const { return gameData.tutorialFinished; }
    bool VadezizuzuTutorialOpened() const { return gameData.vadezizuzuTutorialOpened; }
    int32_t VadezizuzuRowsCollected() const { return gameData.vadezizuzuRowsCollected; }
    int32_t MiniGameFinished() const { return gameData.miniGamesPlayed; }
    bool GiftFromCreators() const { return gameData.giftFromCreators; }
    bool Tracking() const { return gameData.tracking; }
    int32_t ConversionValue() const { return gameData.conversionValue; }
    bool DebugAdsOff() const { return gameData.debug; }
    bool MowingTutorialFinished() const { return gameData.mowingTutorialFinished; }
    const std::vector<int32_t>& HousesPrices() const;
    const std::vector<int32_t>& HousesTimes() const;
    const std::vector<int32_t>& AreaPrices() const;
    const std::vector<int32_t>& AreaTimes() const;
    const std::vector<int32_t>& SpeedUpCosts() const;
    const std::vector<int32_t>& UpgradePremiumCosts() const;
    const ::HousesCollection& HousesCollection() const;
    const ::AreaCollection& AreaCollection() const;
    const ::EconomyDesignData& EconomyDesignData() const;

    // Record writers (TownRecord); each saves unless said otherwise.
    TownRecord& record() { return record_; }
    BuildFlow& buildFlow() { return buildFlow_; }
    TownGrowth& growth() { return growth_; }
    void SetConversionValue(int32_t value) { record_.SetConversionValue(value); }
    void SetDebugAdsOff(bool value) { record_.SetDebugAdsOff(value); }
    void SetMowingTutorialFinished(bool value) { record_.SetMowingTutorialFinished(value); }
    void ToggleMusic() { record_.ToggleMusic(); }
    void ToggleSfx() { record_.ToggleSfx(); }
    void ToggleTracking() { record_.ToggleTracking(); }
    void GiftFromCreatorsGranted() { record_.GiftFromCreatorsGranted(); }
    void VadezizuzuTutorialFinished() { record_.VadezizuzuTutorialFinished(); }
    void CollectVadezizuzuRows() { record_.CollectVadezizuzuRows(); }
    void FinishMinigame() { record_.FinishMinigame(); }
    void SaveTutorialStage(int32_t stage) { record_.SaveTutorialStage(stage); }
    void SaveTaskTypes(int32_t index, int32_t taskType) { record_.SaveTaskTypes(index, taskType); }
    // Does not save.
    void SaveTaskData(int32_t index, int32_t goal, int32_t progress, int32_t collected) {
        record_.SaveTaskData(index, goal, progress, collected);
    }
    void SaveVadezizuzu(const std::vector<GameData::Row>& data, int32_t numOfHouses) {
        record_.SaveVadezizuzu(data, numOfHouses);
    }
    void SaveRanking(const std::vector<GameData::Row>& data, int32_t playerRow, int32_t rankIndex) {
        record_.SaveRanking(data, playerRow, rankIndex);
    }
    void SaveLanguage() { record_.SaveLanguage(); }
    void SaveGame() { record_.Save(); }
    void SaveCityName(const std::string& name) { record_.SaveCityName(name); }
    void DailyRewardTestCollect() { record_.DailyRewardTestCollect(); }

    // Popups and input.
    void ShowBlackPanel();
    void HideBlackPanel();
    void HideBlackPanelWithoutChangingInput();
    void ShowRank();
    void ShowTasksPanel();
    void MoveCamera(float distance);

    // The daily reward, offered when a whole day has passed since the last one.
    void DailyReward(brindle::DateTime now);
    void SetInterstitialTime();
    void FinishTutorial();

    // Town set-up.
    void SetupHouses();
    void SetTopPanel();
    // Sets the badge of each plot whose badge may have to change (HouseSlot::MarkAlertChanged);
    // every plot the first time. The others are as the last pass left them.
    void SetupHouseAlerts();
    void QueueAlertCheck(HouseSlot& slot);
    void SetLockPanel();
    int32_t CheckCityLevel();

    // Minigame scenes.
    void LoadBuildMinigame(HouseSlot& house, int32_t spriteIndex);
    void LoadSpecialBuildingMiniGame(SpecialHouseSlot& specialHouse, int32_t index);
    void LoadUpgradeMinigame(HouseSlot& house, int32_t level, int32_t spriteIndex);
    void StartMowingGame();
    // The mowing panel's start button: loads the mowing scene behind the fade.
    void LoadMowingScene();
    bool minigameRunning() const { return minigames_.running(); }
    int32_t minigameScene() const { return minigames_.scene(); }

    // Currencies. Paying in coins spends the bonus above the cap first; nothing is saved here,
    // the flow that follows saves. Adding coins past the cap keeps the surplus as bonus gold.
    void PayForBuild(int32_t cost, bool premium);
    void AddCoins(int32_t num);
    void AddDiamonds(int32_t num);
    // Citizens of one plot at that level (0 outside the table).
    int32_t GetPopulationOfHouse(int32_t lvl) const { return economy_.PopulationOfHouse(lvl); }
    // The population goes to the leaderboard; at most one population achievement unlocks.
    void CheckPopulation();
    void UpgradeBank();

    // Clicks on the town's objects, raised by the input manager.
    void ProcessHouseClick(HouseSlot& house);
    void ProcessSpecialHouseClick(SpecialHouseSlot& specialHouse);
    // The lock opens the next biome once its three tasks are completed and collected; any other
    // tap on it shows the task list.
    void ProcessLockClick();
    void ProcessBankClick();

    // Biomes. Opening one beyond the third generates its section; the lock, the camera's limit
    // and a new task set follow. False when the section could not be built (nothing changes).
    bool UnlockBiom();
    // The camera glides up to its new limit.
    void AfterBiomeUnlock();
    // The kind code and decorations of the section just generated, stored under the biome
    // number now open (not saved: the unlock saves).
    void SaveBiome(int32_t biomeType, const std::array<int32_t, 4>& env) {
        record_.SaveBiomeAt(gameData.biomesUnlocked, biomeType, env);
    }
    // The same for biome number `biomeNumber` (4 and up).
    void SaveBiomeAt(int32_t biomeNumber, int32_t biomeType, const std::array<int32_t, 4>& env) {
        record_.SaveBiomeAt(biomeNumber, biomeType, env);
    }

    // The build cycle: each pays nothing itself, sends the truck and runs its step on arrival.
    void BuildHouse(HouseSlot& house, int32_t spriteIndex);
    void BuildArea(HouseSlot& house, int32_t spriteIndex);
    void UpgradeHouse(HouseSlot& house, int32_t spriteIndex);
    void BuildSpecialHouse(SpecialHouseSlot& specialHouse, int32_t index);
    void DestroyBuilding(HouseSlot& house);
    // A puzzle handed back: the plot's construction timer starts.
    void CompleteHouseBuild(HouseSlot& house, int32_t spriteIndex);
    void CompleteSpecialHouseBuild(SpecialHouseSlot& specialHouse, int32_t index);
    void UpgradeMiniGameLevel();
    // The entry of `gameLevels` the stored counter picks: the counter itself while it is an
    // index of the list; one from elsewhere (an edited or foreign save) is wrapped into the
    // levels the counter draws from once it has gone round, 5 to 18 without 12.
    static int32_t PackingLevelIndex(int32_t upgradeMiniGameLvl, size_t levelCount);

    // Timer records: the start of a plot's timer and whether one runs, by general index.
    // Records the plot with no start and no timer running (not saved).
    void SaveHouseDataAtStart(int32_t houseIndex) { record_.SaveHouseDataAtStart(houseIndex); }
    void SaveHouseBuildTime(int32_t houseIndex, brindle::DateTime startBuild) {
        record_.SaveHouseBuildTime(houseIndex, startBuild);
    }
    void AfterHouseBuild(int32_t houseIndex) { record_.AfterHouseBuild(houseIndex); }

    // What a finished timer does to the record. The first two belong to timers started by the
    // build flows; the callbacks, to timers resumed or finished at a set-up, run the same steps.
    void HouseCompletion(HouseSlot& house, int32_t spriteIndex);
    void AreaCompletion(HouseSlot& house, int32_t spriteIndex);
    void HouseCallback(HouseSlot& house, int32_t spriteIndex);
    void AreaCallback(HouseSlot& house, int32_t spriteIndex);
    void SpecialCompletion(SpecialHouseSlot& specialHouse, int32_t index);
    // Level-up panels announced and not yet claimed.
    int32_t pendingLevelUps() const { return growth_.pendingLevelUps(); }

    // The start-up steps and checks that ran (the driver and tests read them).
    bool startedUp() const { return startedUp_; }

private:
    // `afterStart`: the start-up's own save already holds the tasks as they are shown.
    brindle::Routine RankCheck(bool afterStart);
    brindle::Routine InterstitialPacing();
    void Tick();
    void Save() { record_.Save(); }
    void LevelUpCheck() { growth_.LevelUpCheck(); }
    // The build flow's completion steps check the level after each build.
    friend class BuildFlow;
    // The start-up restores the town through the parts and the record.
    friend class TownStartUp;

    TownEconomy economy_{gameData, assetsData};
    TownRecord record_{*this};
    MinigameRunner minigames_{*this};
    BuildFlow buildFlow_{*this};
    TutorialGate tutorialGate_{*this, buildFlow_};
    TownGrowth growth_{*this};
    TownStartUp startUp_{*this};
    std::vector<brindle::ScopedConnection> inputConnections_;
    brindle::ScopedConnection consentConnection_, adsReadyConnection_;
    std::vector<brindle::ScopedConnection> buttonConnections_;
    services::TownHooksRegistration townHooks_;
    bool startedUp_ = false;
    std::vector<brindle::Ref<HouseSlot>> alertChecks_;
    bool alertsAllChecked_ = false;
};
