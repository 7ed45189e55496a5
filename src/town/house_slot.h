// One building plot of a biome: empty, a house or a garden at level 1 to 3, addressed by its
// general index (biome position * 8 + position in the biome), with its construction timer,
// its alert badges and the walkers that live there.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/prefab.h"
#include "platform/render/sprite.h"
#include "platform/tween/sequence.h"

namespace brindle {
class Image;
class Node;
class ParticleSystem;
class SpriteRenderer;
class Text;
}  // namespace brindle
class BiomeType;
class GameControler;

class HouseSlot : public brindle::Component {
public:
    // The town controller, handed over by the scene that builds this (null without a town).
    brindle::Ref<GameControler> controller;
    const BiomeType* biome = nullptr;
    int32_t level = 0;  // 0 empty, 1..3 built
    int32_t houseTypeIndex = 0;
    int32_t generalIndex = 0;
    int32_t myBuildingIndex = 0;
    bool isHouse = true;
    int32_t biomeIndex = 1;
    bool duringWork = false;  // a build or upgrade timer runs
    bool clicked = false;     // a garden delivery is on its way; taps wait for it

    // Timer state.
    int32_t time = 0;     // total seconds of this timer
    int32_t counter = 0;  // seconds left; the tick after it passes below 0 completes the build
    float timer = 0;      // seconds toward the next one-second tick (accumulates at all times)
    int32_t cost = 0;     // diamonds to finish now
    std::function<void()> buildCallback;
    bool continueWorkAfterQuit = false;
    int32_t continueWorkTime = 0;
    brindle::Sequence sc;

    std::vector<brindle::Ref<brindle::Node>> humans;

    // Scene references.
    brindle::Ref<brindle::Node> alert;               // the build marker of an empty plot
    brindle::Ref<brindle::Node> alertCanvas;         // the upgrade badge of a built plot
    brindle::Ref<brindle::Node> speedUpCanvas;       // the timer overlay
    brindle::Ref<brindle::Node> speedUpAlertCanvas;  // the speed-up badge
    brindle::Ref<brindle::SpriteRenderer> alertLvlimg;
    std::vector<brindle::SpriteRef> LvlIcons;  // badge per level 0..2
    brindle::Ref<brindle::SpriteRenderer> upgradeAlertImg;
    brindle::SpriteRef upgradeNormalSprite;
    brindle::Ref<brindle::Text> timerTxt;
    brindle::Ref<brindle::Image> timerProgress;
    brindle::Ref<brindle::Node> buildAnimation;
    brindle::Ref<brindle::ParticleSystem> completeParticles, destroyParticles;
    brindle::Ref<brindle::SpriteRenderer> houseSpriteRenderer;
    brindle::Ref<brindle::SpriteRenderer> houseSpriteIcon;  // flies to the encyclopedia
    brindle::PrefabRef human;                               // walker template

    static constexpr int32_t kTutorialHouseSeconds = 120;
    static constexpr int32_t kMaxLevel = 3;

    void Setup(const BiomeType* biome, int32_t imgIndex, int32_t level, int32_t generalIndex, bool house,
               int32_t biomeIndex);

    // Starts the construction timer; `buildCallback` updates the record when it ends.
    void PlayBuildAnimation(std::function<void()> buildCallback);
    // The per-frame countdown.
    void Update() override;
    // A plot of a section far from the camera stops its per-frame update while no timer runs
    // (one that runs keeps counting, so its build ends on time); after Wake, or a timer that
    // starts, the next update adds the time slept to `timer`, as if it had run all along. The
    // badge's pulse pauses with it and resumes where it would stand had it never paused.
    void Sleep();
    void Wake();
    bool asleep() const { return asleep_; }
    // After a set-up: a timer that was running resumes with the time it has left, measured on
    // the wall clock against the duration it started with, or finishes at once.
    void CheckAfterStart();
    // The wall clock says the build is done: completes it without a timer.
    void FinishBuilding();
    void StopBuilding() {}
    // Opens the speed-up panel of a running timer; false when the plot is not building.
    bool ShowSpeedUpPanel();
    // Finish now for diamonds, or after a watched advert. Nothing happens unless a timer runs.
    void SpeedUp();
    void Ad();
    void ShowSpeedUpAlert();
    void UpdateTasks();
    void SendIconToCollection();
    void SetupAlert(bool active);
    // Something the badge depends on changed (the level, a timer starting or ending, the badge
    // hidden or closed): the controller's next SetupHouseAlerts sets this plot's badge again.
    // A plot whose badge is set stays so until then, so the pass looks at no other plot.
    void MarkAlertChanged();
    // True once after MarkAlertChanged, for the pass that handles it.
    bool TakeAlertChange() { return std::exchange(alertQueued_, false); }
    void SpawnHumans(int32_t num);
    void CheckHumans();
    void AfterDestroy();
    void PlayDestroyAnimation();

    // Seconds a timer starting now at this level lasts. `resuming`: the timer started in an
    // earlier run, so the tutorial's first house is known by the tutorial's checkpoint.
    int32_t BuildDuration(bool resuming = false) const;
    // Walkers a plot keeps at its level (every one at level 0).
    static size_t MaxHumans(int32_t level);
    // "{0:0}:{1:00}" of whole seconds.
    static std::string FormatTime(int32_t seconds);

private:
    void CompleteTimer();
    void FinishNow(bool premium);
    void AfterLevelRise();
    void HideTimer();
    void ShowBuildAnimation(bool show);
    void SetupAtNextLevel();
    int32_t NewCitizens() const;
    brindle::Tween alertPulse_, alertClose_;
    brindle::Sequence iconSc_;
    int32_t continueWorkTotal_ = 0;   // the whole duration of a resumed timer
    double continueWorkElapsed_ = 0;  // and the part of it that had passed
    bool asleep_ = false;
    bool alertQueued_ = false;  // waits in the controller's list of badges to set
    bool catchUp_ = false;      // the next update counts the time slept since countedTo_
    double countedTo_ = -1;     // when `timer` was last counted; negative before any update
};
