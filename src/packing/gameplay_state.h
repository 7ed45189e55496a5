// One packing level played as the town's house-upgrade minigame (scene 3): it spawns the level,
// fills the items bar, wires the drag events, keeps the progress bar, sends rejected furniture
// back to its bar slot, and plays the celebration before handing control back to the town
// (once). Non-tutorial levels offer a skip for a rewarded advert.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "packing/drag_service.h"
#include "packing/game_level.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/signal.h"

namespace brindle {
class Button;
class Camera;
class Node;
class ParticleSystem;
class Text;
}  // namespace brindle

namespace Packing {

class DragSystemDefault;
class GameplayViewController;
class LevelSpawner;

class GameplayState : public brindle::Component {
public:
    static constexpr const char* kSkipButtonId = "gameplay.skip";
    static constexpr const char* kSkipRewardSource = "SkippingUpgradeMiniGame";
    static constexpr const char* kAfterGame = "AfterGame";
    static constexpr float kBackToBarDuration = 0.4f;
    static constexpr float kParticlesLead = 0.15f;
    static constexpr float kCelebration = 3.0f;
    static constexpr float kJumpSpread = 0.15f;

    // Set by the scene.
    brindle::Ref<LevelSpawner> _levelSpawner;
    brindle::Ref<brindle::ParticleSystem> completeParticles;
    brindle::Ref<DragSystemDefault> _dragService;
    brindle::Ref<GameplayViewController> _gameplayViewController;
    brindle::Ref<GameLevel> _spawnedLevel;
    brindle::Ref<brindle::Button> skipBtn;
    brindle::Ref<brindle::Text> skipText;
    GameLevelRef _levelToPlay;
    brindle::Ref<brindle::Node> itemsBar;
    bool once = false;
    std::function<void()> completedCallback;

    // Called by the town once the scene has loaded, with the level it chose.
    void StartGameplay(std::function<void()> completedCallback, GameLevelRef level);

    void HandleItemSelected(Item& item);
    void HandleItemPickedUp(Item& item);
    void HandleItemDropped(const ItemDroppedEventData& data);
    // The piece flies back to its own bar slot and hides there.
    void HideItemIntoBar(Item& item);
    void CalculateAndUpdateProgressBar();
    void Complete();

    void Update() override;
    void OnDisable() override;

    // What the state is doing (tests and the driver's dump).
    bool started() const { return started_; }
    bool paused() const { return paused_; }
    bool handedBack() const { return handedBack_; }
    GameLevel* spawnedLevel() const { return _spawnedLevel.get(); }
    float progress() const { return progress_; }

private:
    void Begin();
    void ConnectSkip();
    void HandleViewButton(const std::string& id);
    void SetPaused(bool paused);
    // Runs the town's callback, the first time only.
    void HandOver();
    brindle::Routine CompleteTimeline();

    bool started_ = false;
    bool paused_ = false;
    bool handedBack_ = false;
    float progress_ = 0;
    brindle::ScopedConnection barSelected_, picked_, dropped_, viewButtons_;
    std::vector<brindle::ScopedConnection> skipListeners_;
};

}  // namespace Packing
