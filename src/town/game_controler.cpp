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
#include "services/analytics.h"
#include "services/analytics_consent.h"
#include "services/attribution_analytics.h"
#include "services/audio_manager.h"
#include "services/gdpr.h"
#include "services/notification_manager.h"
#include "services/play_services.h"
#include "town/bank.h"
#include "town/biome.h"
#include "town/biome_generator.h"
#include "town/biome_type.h"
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
#include "town/truck.h"
#include "town_features/daily_reward.h"
#include "town_features/task_manager.h"
#include "town_features/vadezizuzu.h"
#include "tutorials/tutorial.h"

using brindle::Log;

namespace {
// Network names of the two ad adapters in the SDK's configuration.
constexpr const char* kVendorAdsNetwork = "vendor_ads";
constexpr const char* kMediationNetwork = "mediation";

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
    processInput = false;
}
void GameControler::HideBlackPanel() {
    if (PopupManager* p = popupManager.get()) p->HideBlackPanel();
    processInput = true;
}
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
    // What the services read and change of the town, without including it.
    brindle::Ref<GameControler> self(this);
    services::TownHooks hooks;
    hooks.soundEffectsOn = [self] {
        GameControler* gc = self.get();
        return !gc || gc->SFX();
    };
    hooks.tracking = [self] {
        GameControler* gc = self.get();
        return gc && gc->Tracking();
    };
    hooks.setTracking = [self](bool on) {
        GameControler* gc = self.get();
        if (gc && gc->Tracking() != on) gc->ToggleTracking();
    };
    hooks.conversionValue = [self] {
        GameControler* gc = self.get();
        return gc ? gc->ConversionValue() : 0;
    };
    hooks.setConversionValue = [self](int32_t value) {
        if (GameControler* gc = self.get()) gc->SetConversionValue(value);
    };
    hooks.save = [self] {
        if (GameControler* gc = self.get()) gc->SaveGame();
    };
    townHooks_ = services::TownHooksRegistration(std::move(hooks));
}

void GameControler::OnDestroy() {
    townHooks_.Clear();
}

void GameControler::OnEnable() {
    if (InputManager* in = inputMgr.get()) {
        inputConnections_.clear();
        inputConnections_.emplace_back(
            in->OnHouseClicked.Connect([this](HouseSlot& h) { ProcessHouseClick(h); }));
        inputConnections_.emplace_back(in->OnLockClicked.Connect([this] { ProcessLockClick(); }));
        inputConnections_.emplace_back(in->OnBankClicked.Connect([this] { ProcessBankClick(); }));
        inputConnections_.emplace_back(in->OnDrag.Connect([this](float d) { MoveCamera(d); }));
        inputConnections_.emplace_back(
            in->OnSpecialHouseClicked.Connect([this](SpecialHouseSlot& s) { ProcessSpecialHouseClick(s); }));
    }
    using plover::Ads::AdsNetworkMediation;
    using plover::Ads::AdsUnits;
    AdsNetworkMediation::SetIdForAdUnit(AdsUnits::Interstitial, settings.interstitialUnitId);
    AdsNetworkMediation::SetIdForAdUnit(AdsUnits::Rewarded, settings.rewardedUnitId);
    AdsNetworkMediation::SetIdForAdUnit(AdsUnits::Banner, settings.bannerUnitId);
    AdsNetworkMediation::OverrideSdkKey(settings.mediationSdkKey);
    plover::Ads::AdsNetworkVendorAds::SetGameId(settings.vendorAdsGameId);
    ProgressionAnalytics::Initialize();
    if (!plover::PloverAdsManager::HasId(kVendorAdsNetwork))
        plover::PloverAdsManager::SetIdForAd(
            kVendorAdsNetwork, [] { return std::make_unique<plover::Ads::AdsNetworkVendorAds>(); });
    if (!plover::PloverAdsManager::HasId(kMediationNetwork))
        plover::PloverAdsManager::SetIdForAd(
            kMediationNetwork, [] { return std::make_unique<plover::Ads::AdsNetworkMediation>(); });
    adsReadyConnection_ =
        plover::PloverAdsManager::OnInitialized().Connect(*this, [this] { SetInterstitialTime(); });
    plover::Plover::Initialize(settings.appKey, false);
}

void GameControler::OnDisable() {
    inputConnections_.clear();
    record_.Flush();
}

void GameControler::Start() {
    brindle::Time::SetTargetFrameRate(60);
    SaveSystem* save = saveSystem.get();
    if (!save || !assets()) {
        Log::Error("GameControler: the town has no save system or designer data; nothing to start");
        return;
    }
    save->UpdateSaveFileAfterGameUpdate();
    gameData = save->Load();
    // Every save stamps the record with the time of saving, so the moment the player left must
    // be read before the first save of the start-up, or offline income would always be nil.
    const brindle::DateTime leftAt = gameData.lastSaveTime;
    SetDebugAdsOff(false);

    Tutorial* tut = tutorial.get();
    if (gameData.tutorialFinished) {
        if (auto* m = mowingElement.get()) m->SetActive(true);
        if (tut) tut->TutorialDoneAlready();
        DailyReward(brindle::DateTime::Now());
    } else {
        if (gameData.tutorialStage <= 0) {
            // A new player: decide on advertising consent once the mediation platform has started.
            auto consent = std::make_shared<brindle::ScopedConnection>();
            consentConnection_ = plover::Ads::AdsNetworkMediation::OnFinishedSdkInitialization().Connect(
                *this, [this](bool consentApplies) {
                    consentConnection_.Disconnect();
                    if (!consentApplies)
                        ToggleTracking();
                    else if (GDPR* g = gdpr.get())
                        g->ShowGDPR();  // the desktop is never an Apple device
                });
            if (tut) tut->StartTutorial();
            save->ResetSave();
            gameData = save->Load();
            gameData.language = brindle::Localization::Instance().currentLanguage();
            gameData.lastDailyReward = brindle::DateTime::Now().AddDays(-1);
            gameData.vadezizuzuCollection.assign(GameData::kVadezizuzuRows, std::vector<int32_t>(4, 0));
        } else {
            StartRoutine(TutorialResume(gameData.tutorialStage));
        }
        if (auto* m = mowingElement.get()) m->SetActive(false);
    }
    // The mediation SDK starts every run without the player's answer; the record keeps it.
    plover::Ads::AdsNetworkMediation::SetHasUserConsent(gameData.tracking);
    // A returning player answered at the first start (or since, in the options); a new
    // player's analytics wait for the answer.
    if (gameData.tutorialFinished || gameData.tutorialStage > 0)
        AnalyticsConsent::SetAnswer(gameData.tracking);

    if (gameData.tasksGenerated) {
        if (TaskManager* t = taskMgr.get()) t->LoadTasks();
        if (RankPanel* r = rankPanel.get())
            r->LoadRows(gameData.rankRows, gameData.playerPos, gameData.rankIndex);
        StartRoutine(RankCheck());
    } else {
        if (TaskManager* t = taskMgr.get()) t->SetupTasks(gameData.biomesUnlocked);
        gameData.tasksGenerated = true;
        if (RankPanel* r = rankPanel.get()) r->SetupRows(gameData.rankIndex);
    }

    if (gameData.tutorialFinished || gameData.tutorialStage > 0) gameData.lastSaveTime = leftAt;
    economy_.PayOffline(brindle::DateTime::Now());
    // The coins of the time away are the player's from now on, even if the app closes before
    // anything else is saved; the save also stamps the time they were paid up to.
    Save();
    if (Vadezizuzu* v = vadezizuzu.get())
        v->SetupRows(gameData.vadezizuzuCollection, gameData.numOfHousesInVadezizuzu);
    if (gameData.music) {
        if (AudioManager* audio = AudioManager::Find()) audio->PlayMusic();
    }
    WireButtons();
    SetTopPanel();
    SetupHouseAlerts();
    SetLockPanel();
    if (CameraMover* cam = cameraMover.get()) {
        cam->maxY = assets()->visual.GetMaxCameraPos(gameData.biomesUnlocked);
        // The glide to the last building stays within the open biomes: a house near the top of
        // the last one must not show the locked land above, out of the finger's reach.
        cam->MoveSmooth(
            std::clamp(gameData.lastBuildingYPosition, cam->minY, std::max(cam->minY, cam->maxY)));
    }
    // The bank shows the level it was raised to.
    if (Bank* b = bank.get()) b->Setup(gameData.bankLvl);
    SetupHouses();
    // Rewards of levels reached in an earlier run and not claimed there are offered again.
    LevelUpCheck();
    startedUp_ = true;
}

void GameControler::WireButtons() {
    buttonConnections_.clear();
    auto wire = [this](const brindle::Ref<brindle::Button>& b, std::function<void()> fn) {
        if (brindle::Button* btn = b.get())
            buttonConnections_.emplace_back(btn->onClick.Connect(std::move(fn)));
    };
    wire(rankBtn, [this] {
        ShowRank();
        if (Analytics* a = analytics.get()) a->LogLeaderBoardManuallyOpened();
    });
    wire(vaultBtn, [this] {
        if (PopupManager* p = popupManager.get()) p->ShowVaultPanel();
        if (Analytics* a = analytics.get()) a->LogVaultOpened();
    });
    wire(diamondsBtn, [this] {
        if (BottomPanel* b = bottomPanel.get()) b->OpenGift();
    });
    wire(mowingBtn, [this] { StartMowingGame(); });
    wire(optionsBtn, [this] {
        if (PopupManager* p = popupManager.get()) p->ShowOptionsPanel();
    });
    wire(resetSaveBtn, [this] {
        if (SaveSystem* s = saveSystem.get()) s->ResetSave();
    });
}

brindle::Routine GameControler::TutorialResume(int32_t stage) {
    co_await brindle::Wait(0.5);
    Tutorial* t = tutorial.get();
    if (!t) co_return;
    auto slotOf = [this](size_t biome, size_t slot) -> HouseSlot* {
        if (biome >= biomes.size() || !biomes[biome]) return nullptr;
        auto& hs = biomes[biome]->houses;
        return slot < hs.size() ? hs[slot].get() : nullptr;
    };
    HouseSlot* first = slotOf(0, 0);
    HouseSlot* second = slotOf(0, 1);
    switch (stage) {
        case 1:
            if (first && first->duringWork) {
                t->tutorialState = Tutorial::TutorialState::SpeedUp;
                t->AfterSpeedUp();
            } else {
                t->OpenTasksInfoDelayed();
            }
            break;
        case 2:
            t->OpenTasksInfoDelayed();
            break;
        case 3:
            t->AfterTask();
            break;
        case 4:
            if (first && first->level == 2)
                t->StartBuildGardenInfo();
            else if (first && first->duringWork)
                t->UpgradeHouse();
            else
                t->AfterTask();
            break;
        case 5:
            // A biome opened before the checkpoint was written (a record of an older release)
            // has nothing left to unlock: the guide goes on from there.
            if (gameData.biomesUnlocked >= 2) {
                t->AfterUnlockBiome();
                SaveTutorialStage(6);
                break;
            }
            if (second && second->duringWork)
                t->AfterSelectGarden();
            else
                t->UnlockBiomeInfo();
            if (TaskManager* tm = taskMgr.get()) tm->LoadTasks();
            break;
        case 6:
            t->AfterUnlockBiome();
            break;
        case 7:
            t->RankPanel();
            break;
        case 8:
            t->Ending();
            break;
        case 9:
            t->TutorialDoneAlready();
            break;
        default:
            break;
    }
}

brindle::Routine GameControler::RankCheck() {
    co_await brindle::Wait(0.5);
    if (RankPanel* r = rankPanel.get()) r->CheckIfFirstPlace(Population());
    if (TaskManager* t = taskMgr.get()) t->DisplayProgress();
}

void GameControler::DailyReward(brindle::DateTime now) {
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
    // Pacing of interstitials by biome count comes with the SDK's metadata.
    if (gameData.biomesUnlocked > 3) Log::Info("interstitial pacing: later boots");
}

void GameControler::FinishTutorial() {
    if (auto* m = mowingElement.get()) m->SetActive(true);
    if (AttributionAnalytics* a = attributionAnalytics.get()) a->IncreaseConversionValue(3);
    gameData.tutorialFinished = true;
    Save();
}

// ---- per frame -------------------------------------------------------------------------

void GameControler::Tick() {
    if (!assets()) return;
    economy_.Tick();
    SetTopPanel();
    SetupHouseAlerts();
}

void GameControler::Update() {
    if (!startedUp_) return;
    if (const brindle::Camera* cam = brindle::Camera::main())
        Biome::WakeNear(biomes, cam->transform().position().y, cam->orthographicSize);
    timer += brindle::Time::deltaTime();
    if (timer >= 1.0f) {
        // What is left over beyond a second is dropped: at most one tick a frame.
        timer = 0;
        Tick();
    }
    if (!panelIsActive && isBlackPanelActive) HideBlackPanel();
    if (auto* m = mowingElement.get()) {
        bool show = !panelIsActive && gameData.tutorialFinished;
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
    if (!focused || !isPause || adIsPlaying) return;
    SetupHouses();
    SetupHouseAlerts();
    if (gameData.tasksGenerated) StartRoutine(RankCheck());
    isPause = false;
}

// ---- town set-up -----------------------------------------------------------------------

void GameControler::SetupHouses() {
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
    const int32_t level = CheckCityLevel();
    if (TopPanel* t = topPanel.get())
        t->Setup(CurrentGold(), gameData.diamonds, economy_.IncomePerMinute(), level,
                 economy_.LevelProgress(level), Population(), gameData.cityname);
}

void GameControler::SetupHouseAlerts() {
    for (auto& b : biomes) {
        if (Biome* biome = b.get()) {
            for (auto& h : biome->houses)
                if (HouseSlot* slot = h.get()) slot->SetupAlert(slot->level < HouseSlot::kMaxLevel);
        }
    }
}

void GameControler::SetLockPanel() {
    if (!assets()) return;
    int32_t p = Population();
    if (TaskManager* t = taskMgr.get()) t->UpdateTasks(p);
    int32_t req = GetReqPopulation();
    if (Lock* l = lockPanel.get()) {
        l->SetPosition(assets()->visual.GetLockPos(gameData.biomesUnlocked), gameData.biomesUnlocked, req);
        l->SetCanUnlockNew();
    }
}

// ---- currencies ------------------------------------------------------------------------

void GameControler::PayForBuild(int32_t cost, bool premium) {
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

int32_t GameControler::TutorialStateValue() const {
    const Tutorial* t = tutorial.get();
    return static_cast<int32_t>(t ? t->tutorialState : Tutorial::TutorialState::Done);
}

brindle::Vec3 GameControler::TruckStop(const HouseSlot& house) const {
    return house.transform().position() - brindle::Vec3{0, 0.5f, 0};
}

void GameControler::ProcessHouseClick(HouseSlot& house) {
    // While a minigame loads behind its fade, or shows, the town is away: a tap that still
    // reached it would open an offer over the minigame (the mowing game leaves processInput to
    // the backdrop's per-frame check).
    if (!processInput || houseDelivery_ || minigameRunning()) return;
    processInput = false;
    if (gameData.biomesUnlocked < house.biomeIndex) {
        processInput = true;
        return;
    }
    using S = Tutorial::TutorialState;
    Tutorial* t = tutorial.get();
    const S state = static_cast<S>(TutorialStateValue());
    const bool first = house.generalIndex == 0, second = house.generalIndex == 1;
    auto speedUpPanel = [&] {
        if (!house.ShowSpeedUpPanel()) processInput = true;
    };
    switch (state) {
        case S::StartBuildHouse:
            if (!first) {
                processInput = true;
                break;
            }
            if (t) t->SelectHouseInfo();
            ShowBuildOffer(house);
            break;
        case S::SpeedUp:
            if (!first || !house.duringWork) {
                processInput = true;
                break;
            }
            if (t) t->AfterSpeedUp();
            speedUpPanel();
            break;
        case S::AfterTask:
            if (!first) {
                processInput = true;
                break;
            }
            if (t) t->UpgradeHouse();
            ShowUpgradeOffer(house);
            break;
        case S::UpgradeHouse:
            if (first)
                speedUpPanel();
            else
                processInput = true;
            break;
        case S::StartBuildGarden:
            if (!second) {
                processInput = true;
                break;
            }
            if (t) t->SelectGarden();
            ShowBuildOffer(house);
            break;
        case S::SelectGarden:
            if (!second) {
                processInput = true;
            } else if (!house.duringWork && house.level <= 0) {
                // The garden was too dear when chosen and the offer closed: it is offered
                // again, or the tutorial could never go on.
                ShowBuildOffer(house);
            } else {
                speedUpPanel();
            }
            break;
        case S::Done:
            if (t) t->clicked = true;
            if (house.clicked) {
                // A garden is on its way to this plot: a second tap must not offer (and charge
                // for) another one, whatever the plot's level.
                processInput = true;
            } else if (house.level <= 0) {
                if (Vadezizuzu* v = vadezizuzu.get(); v && v->numOfHouses == 3)
                    Analytics::SendEvent("Tutorial_17");
                if (house.duringWork)
                    speedUpPanel();
                else
                    ShowBuildOffer(house);
            } else if (house.level < HouseSlot::kMaxLevel) {
                if (house.duringWork)
                    speedUpPanel();
                else
                    ShowUpgradeOffer(house);
            } else {
                brindle::Ref<HouseSlot> slot(&house);
                brindle::Ref<GameControler> self(this);
                if (PopupManager* p = popupManager.get()) {
                    p->ShowMaxLevelPanel(
                        house.isHouse, house.level, house.biome, house.houseTypeIndex,
                        [self] {
                            if (GameControler* gc = self.get()) gc->processInput = true;
                        },
                        [self, slot] {
                            GameControler* gc = self.get();
                            if (HouseSlot* h = slot.get(); gc && h) gc->DestroyBuilding(*h);
                        });
                } else {
                    processInput = true;
                }
            }
            break;
        default:
            processInput = true;
            break;
    }
    if (AudioManager* audio = AudioManager::Find()) audio->PlayClick();
}

void GameControler::ShowBuildOffer(HouseSlot& house) {
    PopupManager* p = popupManager.get();
    if (!p || !assets()) {
        processInput = true;
        return;
    }
    const int32_t cost = economy_.UpgradeCost(house.level);
    brindle::Ref<HouseSlot> slot(&house);
    brindle::Ref<GameControler> self(this);
    p->ShowHouseBuildPanel(
        gameData.gold >= static_cast<float>(cost), cost, GetPopulationOfHouse(1), house.biome,
        [self, slot](int32_t type) {
            GameControler* gc = self.get();
            if (HouseSlot* h = slot.get(); gc && h) gc->BuildHouse(*h, type);
        },
        [self, slot](int32_t type) {
            GameControler* gc = self.get();
            if (HouseSlot* h = slot.get(); gc && h) gc->BuildArea(*h, type);
        },
        [self] {
            // The truck and the puzzle follow.
            if (GameControler* gc = self.get()) {
                gc->processInput = false;
                gc->panelIsActive = true;
            }
        },
        [self] {
            if (GameControler* gc = self.get()) gc->processInput = true;
        });
}

void GameControler::ShowUpgradeOffer(HouseSlot& house) {
    PopupManager* p = popupManager.get();
    if (!p || !assets()) {
        processInput = true;
        return;
    }
    const int32_t lvl = std::max(0, house.level);
    const int32_t cost = economy_.UpgradeCost(lvl);
    const int32_t g = house.generalIndex;
    auto at = [g](const std::vector<int32_t>& v) {
        return g >= 0 && static_cast<size_t>(g) < v.size() ? v[static_cast<size_t>(g)] : 0;
    };
    const int32_t shownLevel = house.isHouse ? at(gameData.houseLevels) : house.level;
    const int32_t sprite = at(gameData.houseImgIndexes);
    brindle::Ref<HouseSlot> slot(&house);
    brindle::Ref<GameControler> self(this);
    const bool isHouse = house.isHouse;
    p->ShowHouseUpgradePanel(
        gameData.gold >= static_cast<float>(cost), cost,
        GetPopulationOfHouse(lvl + 1) - GetPopulationOfHouse(lvl), GetPopulationOfHouse(lvl), shownLevel,
        house.biome,
        [self, slot, isHouse](int32_t) {
            GameControler* gc = self.get();
            HouseSlot* h = slot.get();
            if (!gc || !h) return;
            const int32_t gi = h->generalIndex;
            const auto& imgs = gc->gameData.houseImgIndexes;
            const int32_t type =
                gi >= 0 && static_cast<size_t>(gi) < imgs.size() ? imgs[static_cast<size_t>(gi)] : 0;
            if (isHouse)
                gc->UpgradeHouse(*h, type);
            else
                gc->BuildArea(*h, type);
        },
        [self] {
            if (GameControler* gc = self.get()) gc->processInput = true;
        },
        [self, slot] {
            GameControler* gc = self.get();
            if (HouseSlot* h = slot.get(); gc && h) gc->DestroyBuilding(*h);
        },
        isHouse, sprite);
}

void GameControler::ProcessSpecialHouseClick(SpecialHouseSlot& specialHouse) {
    if (!processInput || houseDelivery_ || minigameRunning()) return;
    processInput = false;
    if (specialHouse.build || gameData.biomesUnlocked < specialHouse.biomeIndex) {
        processInput = true;
        return;
    }
    const int32_t houseIndex = specialHouse.biomeIndex % 6 + 4;
    PopupManager* p = popupManager.get();
    if (!p) {
        processInput = true;
        return;
    }
    brindle::Ref<SpecialHouseSlot> slot(&specialHouse);
    brindle::Ref<GameControler> self(this);
    p->ShowSpecialHousePanel(
        houseIndex,
        [self, slot, houseIndex] {
            GameControler* gc = self.get();
            if (SpecialHouseSlot* s = slot.get(); gc && s) gc->BuildSpecialHouse(*s, houseIndex);
        },
        specialHouse.biome);
}

void GameControler::ProcessLockClick() {
    // Completing three tasks makes the lock ready; the biome opens only once their rewards
    // are collected, else the task list shows what is left to do.
    if (minigameRunning()) return;
    const Lock* l = lockPanel.get();
    const TaskManager* t = taskMgr.get();
    if (l && l->canUnlock && t && t->collectedTasks == 3) {
        UnlockBiom();
        return;
    }
    ShowTasksPanel();
}

bool GameControler::UnlockBiom() {
    if (!assets()) return false;
    gameData.biomesUnlocked += 1;
    const int32_t open = gameData.biomesUnlocked;
    if (open > 3) {
        BiomeGenerator* g = biomeGenerator.get();
        if (!g || !g->GenerateBiom()) {
            // Without its section the biome cannot be built on; the record stays as it was.
            gameData.biomesUnlocked -= 1;
            Log::Error(
                brindle::Format("GameControler: biome {0} could not be generated; it stays locked", open));
            return false;
        }
        StartRoutine(InterstitialPacing());
    }
    if (PlayServices* ps = playServices.get()) {
        const size_t newest = static_cast<size_t>(open - 1);
        if (newest < biomes.size() && biomes[newest] && biomes[newest]->biomeType == &BiomeType::Winter())
            ps->AchievementWinterBiomeUnlocked();
        if (open == 3) ps->AchievementDesertBiomeUnlocked();
        if (open == 4) ps->AchievementFloatingBiomeUnlocked();
    }
    Save();
    if (Lock* l = lockPanel.get()) l->tasksCompleted = 0;
    SetLockPanel();
    if (CameraMover* cam = cameraMover.get()) cam->maxY = assets()->visual.GetMaxCameraPos(open);
    AfterBiomeUnlock();
    if (TaskManager* t = taskMgr.get()) t->SetupTasks(open);
    if (Analytics* a = analytics.get()) a->LogBiomeUnlocked(open);
    if (Tutorial* t = tutorial.get()) t->BiomeUnlocked();
    return true;
}

void GameControler::AfterBiomeUnlock() {
    if (CameraMover* cam = cameraMover.get()) cam->MoveSmooth(cam->maxY);
}

void GameControler::ProcessBankClick() {
    if (!processInput || houseDelivery_ || minigameRunning()) return;
    processInput = false;
    PopupManager* p = popupManager.get();
    if (!p || !assets()) {
        processInput = true;
        return;
    }
    // The panel shows the cap the town has now and what the next bank level adds to it.
    const TownEconomy::BankOffer offer = economy_.NextBankLevel();
    const int32_t lvl = gameData.bankLvl;
    brindle::Ref<GameControler> self(this);
    p->ShowBankPanel(
        offer.affordable, MaxGold(), offer.gain, offer.cost,
        [self] {
            if (GameControler* gc = self.get()) gc->UpgradeBank();
        },
        [self] {
            if (GameControler* gc = self.get()) gc->processInput = true;
        },
        lvl);
}

void GameControler::UpgradeBank() {
    if (!economy_.UpgradeBank()) return;
    if (Bank* b = bank.get()) b->Upgrade();
    Save();
    SetTopPanel();
}

// ---- the build cycle -----------------------------------------------------------------------

void GameControler::Deliver(const brindle::Vec3& stop, std::function<void()> arrive) {
    if (Truck* t = truck.get())
        t->Play(stop, std::move(arrive));
    else
        arrive();
}

void GameControler::DeliverToMinigame(const brindle::Vec3& stop, std::function<void(GameControler&)> load) {
    // The puzzle follows the delivery: the town takes no taps meanwhile, whatever the closing
    // panel does with the input.
    processInput = false;
    panelIsActive = true;
    houseDelivery_ = true;
    brindle::Ref<GameControler> self(this);
    Deliver(stop, [self, load = std::move(load)] {
        GameControler* gc = self.get();
        if (!gc) return;
        gc->houseDelivery_ = false;
        load(*gc);
    });
}

void GameControler::BuildHouse(HouseSlot& house, int32_t spriteIndex) {
    brindle::Ref<HouseSlot> slot(&house);
    DeliverToMinigame(TruckStop(house), [slot, spriteIndex](GameControler& gc) {
        if (HouseSlot* h = slot.get()) gc.LoadBuildMinigame(*h, spriteIndex);
    });
}

void GameControler::UpgradeHouse(HouseSlot& house, int32_t spriteIndex) {
    brindle::Ref<HouseSlot> slot(&house);
    DeliverToMinigame(TruckStop(house), [slot, spriteIndex](GameControler& gc) {
        if (HouseSlot* h = slot.get())
            gc.LoadUpgradeMinigame(*h, gc.gameData.upgradeMiniGameLvl, spriteIndex);
    });
}

void GameControler::BuildArea(HouseSlot& house, int32_t spriteIndex) {
    house.clicked = true;
    brindle::Ref<HouseSlot> slot(&house);
    brindle::Ref<GameControler> self(this);
    auto arrive = [self, slot, spriteIndex] {
        GameControler* gc = self.get();
        HouseSlot* h = slot.get();
        if (!gc || !h) return;
        h->clicked = false;
        h->Setup(h->biome, spriteIndex, h->level, h->generalIndex, false, h->biomeIndex);
        const int32_t g = h->generalIndex;
        TownRecord::Grow(gc->gameData.houseImgIndexes, g) = spriteIndex;
        auto& areas = gc->gameData.areasGeneralIndexes;
        if (std::find(areas.begin(), areas.end(), g) == areas.end()) areas.push_back(g);
        h->PlayBuildAnimation([self, slot, spriteIndex] {
            GameControler* c = self.get();
            if (HouseSlot* p = slot.get(); c && p) c->AreaCompletion(*p, spriteIndex);
        });
    };
    Deliver(TruckStop(house), arrive);
    processInput = true;
    if (auto* cam = cameraObject.get()) cam->SetActive(true);
}

void GameControler::BuildSpecialHouse(SpecialHouseSlot& specialHouse, int32_t index) {
    brindle::Ref<SpecialHouseSlot> slot(&specialHouse);
    DeliverToMinigame(specialHouse.transform().position() + brindle::Vec3{0, 0.8f, 0},
                      [slot, index](GameControler& gc) {
                          if (SpecialHouseSlot* s = slot.get()) gc.LoadSpecialBuildingMiniGame(*s, index);
                      });
}

void GameControler::DestroyBuilding(HouseSlot& house) {
    brindle::Ref<HouseSlot> slot(&house);
    brindle::Ref<GameControler> self(this);
    auto arrive = [self, slot] {
        GameControler* gc = self.get();
        HouseSlot* h = slot.get();
        if (!gc || !h) return;
        const int32_t g = h->generalIndex;
        if (!h->isHouse) std::erase(gc->gameData.areasGeneralIndexes, g);
        // Set up empty by the garden rules, which show the parcel.
        h->Setup(h->biome, 0, 0, g, false, h->biomeIndex);
        TownRecord::Grow(gc->gameData.houseImgIndexes, g) = 0;
        TownRecord::Grow(gc->gameData.houseLevels, g) = 0;
        h->AfterDestroy();
        if (Analytics* a = gc->analytics.get()) a->LogBuildingDestroyed();
        gc->Save();
        gc->SetTopPanel();
        gc->SetLockPanel();
        gc->SetupHouseAlerts();
    };
    Deliver(TruckStop(house), arrive);
}

void GameControler::CompleteHouseBuild(HouseSlot& house, int32_t spriteIndex) {
    panelIsActive = false;
    house.Setup(house.biome, spriteIndex, house.level, house.generalIndex, true, house.biomeIndex);
    TownRecord::Grow(gameData.houseImgIndexes, house.generalIndex) = spriteIndex;
    brindle::Ref<HouseSlot> slot(&house);
    brindle::Ref<GameControler> self(this);
    house.PlayBuildAnimation([self, slot, spriteIndex] {
        GameControler* gc = self.get();
        if (HouseSlot* h = slot.get(); gc && h) gc->HouseCompletion(*h, spriteIndex);
    });
    if (Tutorial* t = tutorial.get(); t && t->tutorialState == Tutorial::TutorialState::SelectHouse)
        t->SpeedUpInfo();
    processInput = true;
    if (auto* cam = cameraObject.get()) cam->SetActive(true);
}

void GameControler::CompleteSpecialHouseBuild(SpecialHouseSlot& specialHouse, int32_t index) {
    panelIsActive = false;
    specialHouse.Setup(index, true);
    // The building was paid for before its puzzle: it is in the record at once, so closing the
    // app during its three-second animation cannot lose it.
    if (!gameData.specialBuildings) gameData.specialBuildings.emplace();
    (*gameData.specialBuildings)[specialHouse.biomeIndex] = index;
    Save();
    brindle::Ref<SpecialHouseSlot> slot(&specialHouse);
    brindle::Ref<GameControler> self(this);
    specialHouse.playBuildAnimation(SpecialHouseSlot::kBuildSeconds, [self, slot, index] {
        GameControler* gc = self.get();
        if (SpecialHouseSlot* s = slot.get(); gc && s) gc->SpecialCompletion(*s, index);
    });
    processInput = true;
    if (auto* cam = cameraObject.get()) cam->SetActive(true);
}

// ---- timer records -------------------------------------------------------------------------

void GameControler::RaiseLastBuildingY(const HouseSlot& house) {
    record_.RaiseLastBuildingY(house.transform().position().y);
}

void GameControler::HouseCompletion(HouseSlot& house, int32_t spriteIndex) {
    // The record follows the plot, which has just risen one level.
    TownRecord::Grow(gameData.houseLevels, house.generalIndex) = house.level;
    LevelUpCheck();
    if (TaskManager* t = taskMgr.get()) t->DisplayProgress();
    SetTopPanel();
    CheckPopulation();
    SetLockPanel();
    SetupHouseAlerts();
    if (house.level == 1) {
        if (Analytics* a = analytics.get()) a->LogBuild(spriteIndex, true);
    } else {
        Analytics::SendEvent("Upgrade_building");
    }
    if (RankPanel* r = rankPanel.get()) r->CheckIfFirstPlace(Population());
    RaiseLastBuildingY(house);
    Save();
}

void GameControler::AreaCompletion(HouseSlot& house, int32_t spriteIndex) {
    TownRecord::Grow(gameData.houseLevels, house.generalIndex) = house.level;
    LevelUpCheck();
    if (TaskManager* t = taskMgr.get()) t->DisplayProgress();
    RaiseLastBuildingY(house);
    if (house.level == 1) {
        if (Analytics* a = analytics.get()) a->LogBuild(spriteIndex, false);
    } else {
        if (Analytics* a = analytics.get()) a->LogUpgrade(house.level);
        Analytics::SendEvent("Upgrade_garden");
    }
    Save();
    SetTopPanel();
    CheckPopulation();
    SetLockPanel();
    SetupHouseAlerts();
    if (RankPanel* r = rankPanel.get()) r->CheckIfFirstPlace(Population());
}

// A timer resumed at a set-up ends with the same steps as one its flow started: every upgrade
// ends here (the town is set up again after its packing puzzle, restarting the timer), and so
// does any build the app closed or left in the background meanwhile.
void GameControler::HouseCallback(HouseSlot& house, int32_t spriteIndex) {
    TownRecord::Grow(gameData.houseImgIndexes, house.generalIndex) = spriteIndex;
    HouseCompletion(house, spriteIndex);
}

void GameControler::AreaCallback(HouseSlot& house, int32_t spriteIndex) {
    const int32_t g = house.generalIndex;
    TownRecord::Grow(gameData.houseImgIndexes, g) = spriteIndex;
    auto& areas = gameData.areasGeneralIndexes;
    if (std::find(areas.begin(), areas.end(), g) == areas.end()) areas.push_back(g);
    AreaCompletion(house, spriteIndex);
}

void GameControler::SpecialCompletion(SpecialHouseSlot& specialHouse, int32_t index) {
    if (!gameData.specialBuildings) gameData.specialBuildings.emplace();
    (*gameData.specialBuildings)[specialHouse.biomeIndex] = index;
    LevelUpCheck();
    if (TaskManager* t = taskMgr.get()) t->DisplayProgress();
    SetTopPanel();
    CheckPopulation();
    SetLockPanel();
    if (RankPanel* r = rankPanel.get()) r->CheckIfFirstPlace(Population());
    record_.RaiseLastBuildingY(specialHouse.transform().position().y);
    Save();
}

// ---- city level-up ---------------------------------------------------------------------------

void GameControler::LevelUpCheck() {
    if (!assets()) return;
    // Every level above the last one rewarded owes its reward, whatever raised it: a build, a
    // landmark whose level the income tick showed during its animation, or a run that closed
    // before the claim. Each is announced once a run, one panel after the other.
    const int32_t level = economy_.ReachedLevel();
    for (int32_t l = std::max(gameData.rewardedCityLvl, announcedLevel_) + 1; l <= level; ++l) {
        ++pendingLevelUps_;
        StartRoutine(LevelUpPanel(l, economy_.LevelReward(l)));
    }
    announcedLevel_ = std::max(announcedLevel_, level);
}

brindle::Routine GameControler::LevelUpPanel(int32_t lvl, int32_t reward) {
    co_await brindle::Wait(1.0);
    // It waits its turn behind any other panel, and behind a minigame.
    if (panelIsActive || minigameRunning())
        co_await brindle::Until([this] { return !panelIsActive && !minigameRunning(); });
    PopupManager* p = popupManager.get();
    if (!p) co_return;
    brindle::Ref<GameControler> self(this);
    auto paid = std::make_shared<bool>(false);
    p->ShowLvlupPanel(lvl, reward, [self, paid, lvl, reward] {
        GameControler* gc = self.get();
        if (!gc || *paid) return;
        *paid = true;
        --gc->pendingLevelUps_;
        gc->processInput = true;
        gc->economy_.ClaimLevelReward(lvl, reward);
        gc->Save();
        gc->SetTopPanel();
    });
}

int32_t GameControler::PackingLevelIndex(int32_t upgradeMiniGameLvl, size_t levelCount) {
    if (upgradeMiniGameLvl >= 0 && static_cast<size_t>(upgradeMiniGameLvl) < levelCount)
        return upgradeMiniGameLvl;
    int64_t wrapped = 5 + ((static_cast<int64_t>(upgradeMiniGameLvl) - 5) % 14 + 14) % 14;
    if (wrapped == 12) wrapped = 13;
    // The town's list is never shorter than 20; a shorter one still gives one of its levels.
    return levelCount == 0 ? 0 : static_cast<int32_t>(static_cast<size_t>(wrapped) % levelCount);
}

void GameControler::UpgradeMiniGameLevel() {
    if (gameData.aboveFive) {
        gameData.upgradeMiniGameLvl = brindle::Random::Range(5, 19);
        if (gameData.upgradeMiniGameLvl == 12) gameData.upgradeMiniGameLvl = 13;
    } else {
        gameData.upgradeMiniGameLvl += 1;
        if (gameData.upgradeMiniGameLvl == 12) gameData.upgradeMiniGameLvl = 13;
        if (gameData.upgradeMiniGameLvl == 19) gameData.aboveFive = true;
    }
}

// ---- minigame scenes -------------------------------------------------------------------

void GameControler::LoadBuildMinigame(HouseSlot& house, int32_t spriteIndex) {
    brindle::Ref<HouseSlot> slot(&house);
    minigames_.Run(MinigameRunner::Game::BuildPuzzle, {house.biome, spriteIndex}, [this, slot, spriteIndex] {
        if (HouseSlot* h = slot.get()) CompleteHouseBuild(*h, spriteIndex);
    });
}

void GameControler::LoadSpecialBuildingMiniGame(SpecialHouseSlot& specialHouse, int32_t index) {
    brindle::Ref<SpecialHouseSlot> slot(&specialHouse);
    minigames_.Run(MinigameRunner::Game::BuildPuzzle, {specialHouse.biome, index}, [this, slot, index] {
        if (SpecialHouseSlot* s = slot.get()) CompleteSpecialHouseBuild(*s, index);
    });
}

void GameControler::LoadUpgradeMinigame(HouseSlot& house, int32_t level, int32_t spriteIndex) {
    brindle::Ref<HouseSlot> slot(&house);
    Packing::GameLevelRef toPlay;
    if (const TownAssets* a = assetsData.get();
        a && a->packingLevels && !a->packingLevels->gameLevels.empty()) {
        const auto& levels = a->packingLevels->gameLevels;
        toPlay = levels[static_cast<size_t>(PackingLevelIndex(level, levels.size()))];
    }
    minigames_.Run(
        MinigameRunner::Game::PackingPuzzle, {house.biome, level, std::move(toPlay)},
        [this, slot, spriteIndex] {
            if (HouseSlot* h = slot.get()) CompleteHouseBuild(*h, spriteIndex);
        },
        MinigameRunner::Hand::BeforeTheBars);
    UpgradeMiniGameLevel();
}

void GameControler::StartMowingGame() {
    Analytics::SendEvent("Click_mowing_the_grass");
    if (PopupManager* p = popupManager.get()) {
        brindle::Ref<GameControler> self(this);
        p->MowingPanel(
            [self] {
                if (GameControler* gc = self.get()) gc->LoadMowingScene();
            },
            currentMowing);
    }
}

void GameControler::LoadMowingScene() {
    minigames_.Run(MinigameRunner::Game::Mowing, {});
}
