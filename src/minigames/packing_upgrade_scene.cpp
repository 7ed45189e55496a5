/*
 * Puts the packing puzzle into the town by filling the puzzle's global hook tables with functions
 * that call the town's audio, adverts and analytics. BuildPackingUpgradeScene builds the puzzle
 * first and then adds PackingTownHooks to its state node. That component sets the hooks in Awake
 * and clears them in OnDestroy, so the connection lives here and not in the puzzle.
 */
#include "minigames/packing_upgrade_scene.h"

#include "packing/gameplay_state.h"
#include "packing/packing_hooks.h"
#include "packing/packing_scene.h"
#include "platform/engine/component.h"
#include "platform/engine/node.h"
#include "services/analytics.h"
#include "services/audio_manager.h"
#include "town/game_controler.h"
#include "town/rewarded_ads.h"
#include "ui/ui_hooks.h"

namespace minigames {

namespace {

using Packing::PackingHooks;
using Packing::PackingSound;

// Asked for at each hook call and never stored, so a hook copes with a town that is absent.
GameControler* Town() {
    return GameControler::Find();
}

// Connects the puzzle to the town while the scene lives, and disconnects it when the scene goes.
class PackingTownHooks : public brindle::Component {
public:
    void Awake() override {
        // The functions capture nothing, so a hook never reaches into this component.
        PackingHooks& hooks = PackingHooks::Current();
        hooks.playSound = [](PackingSound sound) {
            AudioManager* audio = AudioManager::Find();
            if (!audio) return;
            switch (sound) {
                case PackingSound::ItemMove:
                    audio->PlaySlidePuzzleItemMove();
                    break;
                case PackingSound::ItemPop:
                    audio->PlaySlidePuzzleItemPop();
                    break;
                case PackingSound::ItemPlace:
                    audio->PlaySlidePuzzleItemPlace();
                    break;
                case PackingSound::Success:
                    audio->PlaySlidePuzzleSucces();
                    break;
            }
        };
        hooks.showRewardedVideo = [](std::function<void(bool)> done) {
            GameControler* gc = Town();
            RewardedAds* ads = gc ? gc->rewardedAds.get() : nullptr;
            // Without adverts the caller still gets its answer, a false one, so it is not left
            // waiting for a reward.
            if (!ads) {
                if (done) done(false);
                return;
            }
            ads->ShowRewardedVideo(std::move(done));
        };
        hooks.showInterstitialAd = [](const std::string& location) {
            if (GameControler* gc = Town())
                if (RewardedAds* ads = gc->rewardedAds.get()) ads->ShowInterstitialAd(location);
        };
        hooks.logSkipUpgradeMinigame = [] {
            if (GameControler* gc = Town())
                if (Analytics* a = gc->analytics.get()) a->LogSkipUpgradeMinigame();
        };
        hooks.logRewardedAdEvent = [](const std::string& source) {
            if (GameControler* gc = Town())
                if (Analytics* a = gc->analytics.get()) a->LogRewardedAdEvent(source);
        };
        // The puzzle's buttons click like the town's.
        ZOR::UIHooks::Current().buttonClickSound = [] {
            if (AudioManager* audio = AudioManager::Find()) audio->PlayClick();
        };
    }
    void OnDestroy() override {
        // Resets the whole packing table, so another packing hook set in Awake needs no line here;
        // the shared UI table loses just its click sound.
        PackingHooks::Current() = PackingHooks{};
        ZOR::UIHooks::Current().buttonClickSound = nullptr;
    }
};

}  // namespace

void BuildPackingUpgradeScene() {
    Packing::GameplayState* state = Packing::PackingScene::Build();
    state->node().AddComponent<PackingTownHooks>();
}

}  // namespace minigames
