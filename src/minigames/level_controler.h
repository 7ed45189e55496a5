// Controller of the mowing game (scene 4): lays out a lawn drawn at random, counts the mowed
// tiles on its progress bar, gives the odd diamond, shows the first-time hint and the reward
// panel, and hands control back to the town through the success callback, once.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/prefab.h"
#include "platform/engine/signal.h"

namespace brindle {
class Button;
class Node;
class ParticleSystem;
class Text;
}  // namespace brindle
class Diamond;
class DynamicFilledImage;
class Level;
class Mower;
class MowingRewardPanel;

class GameControler;

class LevelControler : public brindle::Component {
public:
    // The town that plays this game, handed over with the game by the town's minigame runner;
    // empty when the scene is played on its own (nothing is paid, no advert is offered).
    brindle::Ref<GameControler> town;

    static constexpr int32_t kClaimCoins = 50, kAdvertCoins = 100, kSkipCoins = 50;
    static constexpr float kDiamondChance = 0.95f;  // a tile gives one when a draw is above it
    static constexpr float kPayoutDelay = 2.0f;

    brindle::Ref<Mower> mower;
    std::vector<brindle::PrefabRef> levels;
    brindle::Ref<brindle::Node> environment;  // at the world origin: cell centres lie on the grid
    int32_t goal = 0, progress = 0;
    brindle::Ref<DynamicFilledImage> progressBar;
    brindle::Ref<brindle::Button> skipBtn;
    std::function<void()> successCallback;
    brindle::Ref<Diamond> diamond;
    brindle::Ref<brindle::ParticleSystem> coinParticles, diaomondParticles;
    int32_t diamondsLimit = 1;
    int32_t diamondsCount = 0;
    brindle::Ref<MowingRewardPanel> mowingRewardPanel;
    brindle::Ref<brindle::Text> skipBtnTxt;
    bool finished = false;
    brindle::Ref<brindle::Node> tutorialPanel;
    brindle::Ref<brindle::Text> tutorialTxt1, tutorialTxt2;
    int32_t levelId = 0;

    // Draws a lawn, lays it out and starts the game; `successCallback` brings the town back.
    void Setup(std::function<void()> successCallback);
    void MoveMower(brindle::Vec3 dir);
    // One more tile mowed at `pos`: the bar moves on, the last tile finishes the lawn, and now
    // and then a diamond turns up.
    void CollectGrass(brindle::Vec3 pos);
    // The first-time hint, moved on by each obstacle hit.
    void DisplayTutorialText();
    // The reward panel's claim: the celebration, then the coins and the way back.
    void ClaimCallback();
    // The advert of the reward panel paid out: twice the coins, and the way back.
    void AdCallback();
    // The reward panel's advert button.
    void WatchAdvertForDouble();
    // The skip button: an advert, and when it pays out the skip's coins and the way back.
    void Skip();

    // The lawn in play (null before Setup).
    Level* level() const;
    bool handedBack() const { return handedBack_; }

private:
    brindle::Routine SuccessSequence();
    // Calls the success callback, the first time only.
    void HandBack();
    // Shows one rewarded advert at a time; `onRewarded` runs only when it was watched to the end.
    void WatchAdvert(std::function<void(LevelControler&)> onRewarded);

    brindle::Ref<Level> level_;
    brindle::ScopedConnection skipConnection_;
    bool handedBack_ = false;
    bool payoutStarted_ = false;  // a claim or a doubled reward is on its way
    bool advertPending_ = false;  // a skip or doubling advert is on screen
};
