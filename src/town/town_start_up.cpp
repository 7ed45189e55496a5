#include "town/town_start_up.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "plover/ads_network_mediation.h"
#include "plover/ads_network_vendor_ads.h"
#include "plover/plover.h"
#include "plover/plover_ads_manager.h"
#include "services/analytics.h"
#include "services/analytics_consent.h"
#include "services/audio_manager.h"
#include "services/gdpr.h"
#include "town/bank.h"
#include "town/bottom_panel.h"
#include "town/camera_mover.h"
#include "town/game_controler.h"
#include "town/popup_manager.h"
#include "town/rank_panel.h"
#include "town/save_system.h"
#include "town_features/task_manager.h"
#include "town_features/vadezizuzu.h"
#include "tutorials/tutorial.h"

using brindle::Log;

namespace {
// Network names of the two ad adapters in the SDK's configuration.
constexpr const char* kVendorAdsNetwork = "vendor_ads";
constexpr const char* kMediationNetwork = "mediation";
}  // namespace

void TownStartUp::StartServices() {
    using plover::Ads::AdsNetworkMediation;
    using plover::Ads::AdsUnits;
    AdsNetworkMediation::SetIdForAdUnit(AdsUnits::Interstitial, town_.settings.interstitialUnitId);
    AdsNetworkMediation::SetIdForAdUnit(AdsUnits::Rewarded, town_.settings.rewardedUnitId);
    AdsNetworkMediation::SetIdForAdUnit(AdsUnits::Banner, town_.settings.bannerUnitId);
    AdsNetworkMediation::OverrideSdkKey(town_.settings.mediationSdkKey);
    plover::Ads::AdsNetworkVendorAds::SetGameId(town_.settings.vendorAdsGameId);
    ProgressionAnalytics::Initialize();
    if (!plover::PloverAdsManager::HasId(kVendorAdsNetwork))
        plover::PloverAdsManager::SetIdForAd<plover::Ads::AdsNetworkVendorAds>(kVendorAdsNetwork);
    if (!plover::PloverAdsManager::HasId(kMediationNetwork))
        plover::PloverAdsManager::SetIdForAd<plover::Ads::AdsNetworkMediation>(kMediationNetwork);
    town_.adsReadyConnection_ =
        plover::PloverAdsManager::OnInitialized().Connect(town_, [this] { town_.SetInterstitialTime(); });
    plover::Plover::Initialize(town_.settings.appKey, false);
}

void TownStartUp::Run() {
    brindle::Time::SetTargetFrameRate(60);
    SaveSystem* save = town_.saveSystem.get();
    if (!save || !town_.assets()) {
        Log::Error("GameControler: the town has no save system or designer data; nothing to start");
        return;
    }
    save->UpdateSaveFileAfterGameUpdate();
    town_.gameData = save->Load();
    // Every save stamps the record with the time of saving, so the moment the player left must
    // be read before the first save of the start-up, or offline income would always be nil.
    const brindle::DateTime leftAt = town_.gameData.lastSaveTime;
    town_.SetDebugAdsOff(false);

    Tutorial* tut = town_.tutorial.get();
    if (town_.gameData.tutorialFinished) {
        if (auto* m = town_.mowingElement.get()) m->SetActive(true);
        if (tut) tut->TutorialDoneAlready();
        town_.DailyReward(brindle::DateTime::Now());
    } else {
        if (town_.gameData.tutorialStage <= 0) {
            // A new player: decide on advertising consent once the mediation platform has started.
            town_.consentConnection_ =
                plover::Ads::AdsNetworkMediation::OnFinishedSdkInitialization().Connect(
                    town_, [this](bool consentApplies) {
                        town_.consentConnection_.Disconnect();
                        if (!consentApplies)
                            town_.ToggleTracking();
                        else if (GDPR* g = town_.gdpr.get())
                            g->ShowGDPR();  // the desktop is never an Apple device
                    });
            if (tut) tut->StartTutorial();
            save->ResetSave();
            town_.gameData = save->Load();
            town_.gameData.language = brindle::Localization::Instance().currentLanguage();
            town_.gameData.lastDailyReward = brindle::DateTime::Now().AddDays(-1);
            town_.gameData.vadezizuzuCollection.assign(GameData::kVadezizuzuRows, std::vector<int32_t>(4, 0));
        } else {
            town_.StartRoutine(Resume(town_.gameData.tutorialStage));
        }
        if (auto* m = town_.mowingElement.get()) m->SetActive(false);
    }
    // The mediation SDK starts every run without the player's answer; the record keeps it.
    plover::Ads::AdsNetworkMediation::SetHasUserConsent(town_.gameData.tracking);
    // A returning player answered at the first start (or since, in the options); a new
    // player's analytics wait for the answer.
    if (town_.gameData.tutorialFinished || town_.gameData.tutorialStage > 0)
        AnalyticsConsent::SetAnswer(town_.gameData.tracking);

    if (town_.gameData.tasksGenerated) {
        if (TaskManager* t = town_.taskMgr.get()) t->LoadTasks();
        if (RankPanel* r = town_.rankPanel.get())
            r->LoadRows(town_.gameData.rankRows, town_.gameData.playerPos, town_.gameData.rankIndex);
        town_.StartRoutine(town_.RankCheck(true));
    } else {
        if (TaskManager* t = town_.taskMgr.get()) t->SetupTasks(town_.gameData.biomesUnlocked);
        town_.gameData.tasksGenerated = true;
        if (RankPanel* r = town_.rankPanel.get()) r->SetupRows(town_.gameData.rankIndex);
    }

    if (town_.gameData.tutorialFinished || town_.gameData.tutorialStage > 0)
        town_.gameData.lastSaveTime = leftAt;
    town_.economy_.PayOffline(brindle::DateTime::Now());
    // The coins of the time away are the player's from now on, even if the app closes before
    // anything else is saved; the save also stamps the time they were paid up to.
    town_.Save();
    if (Vadezizuzu* v = town_.vadezizuzu.get())
        v->SetupRows(town_.gameData.vadezizuzuCollection, town_.gameData.numOfHousesInVadezizuzu);
    if (town_.gameData.music) {
        if (AudioManager* audio = AudioManager::Find()) audio->PlayMusic();
    }
    WireButtons();
    town_.SetTopPanel();
    town_.SetupHouseAlerts();
    town_.SetLockPanel();
    if (CameraMover* cam = town_.cameraMover.get()) {
        cam->maxY = town_.assets()->visual.GetMaxCameraPos(town_.gameData.biomesUnlocked);
        // The glide to the last building stays within the open biomes: a house near the top of
        // the last one must not show the locked land above, out of the finger's reach.
        cam->MoveSmooth(
            std::clamp(town_.gameData.lastBuildingYPosition, cam->minY, std::max(cam->minY, cam->maxY)));
    }
    // The bank shows the level it was raised to.
    if (Bank* b = town_.bank.get()) b->Setup(town_.gameData.bankLvl);
    town_.SetupHouses();
    // Rewards of levels reached in an earlier run and not claimed there are offered again.
    town_.LevelUpCheck();
    town_.startedUp_ = true;
}

void TownStartUp::WireButtons() {
    town_.buttonConnections_.clear();
    auto wire = [this](const brindle::Ref<brindle::Button>& b, std::function<void()> fn) {
        if (brindle::Button* btn = b.get())
            town_.buttonConnections_.emplace_back(btn->onClick.Connect(std::move(fn)));
    };
    wire(town_.rankBtn, [this] {
        town_.ShowRank();
        if (Analytics* a = town_.analytics.get()) a->LogLeaderBoardManuallyOpened();
    });
    wire(town_.vaultBtn, [this] {
        if (PopupManager* p = town_.popupManager.get()) p->ShowVaultPanel();
        if (Analytics* a = town_.analytics.get()) a->LogVaultOpened();
    });
    wire(town_.diamondsBtn, [this] {
        if (BottomPanel* b = town_.bottomPanel.get()) b->OpenGift();
    });
    wire(town_.mowingBtn, [this] { town_.StartMowingGame(); });
    wire(town_.optionsBtn, [this] {
        if (PopupManager* p = town_.popupManager.get()) p->ShowOptionsPanel();
    });
    wire(town_.resetSaveBtn, [this] {
        if (SaveSystem* s = town_.saveSystem.get()) s->ResetSave();
    });
}

brindle::Routine TownStartUp::Resume(int32_t stage) {
    co_await brindle::Wait(0.5);
    town_.tutorialGate_.Resume(stage);
}
