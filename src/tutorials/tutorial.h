// The town tutorial: a guide (the "girl") walks a new player through the first house, its
// speed-up, the first task, the upgrade, the first garden, the second biome, naming the town
// and the ranking, with a speech bubble that types itself out, pulsing pointing hands and locks
// on the tabs that are not open yet. A state machine whose steps the town's panels and plots
// call when they see the tutorial in a given state; a few steps wait for the "next" button or a
// tap anywhere. Progress is checkpointed in the town's record so a restart resumes near where
// the player left. After the tutorial it also introduces the encyclopedia and cheers each new
// league.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/signal.h"
#include "tutorials/pointing_hand.h"

namespace brindle {
class Button;
class InputField;
class Node;
class Text;
}  // namespace brindle
class DynamicTutorialText;
class GameControler;

class Tutorial : public brindle::Component {
public:
    enum class TutorialState : int32_t {
        Start = 0,
        StartBuildHouse = 1,
        SelectHouse = 2,
        SpeedUp = 3,
        OpenTasks = 4,
        CollectTask = 5,
        AfterTask = 6,
        UpgradeHouse = 7,
        StartBuildGarden = 8,
        SelectGarden = 9,
        UnlockBiome = 10,
        NameCity = 11,
        RankPanel = 12,
        Ending = 13,
        DailyRewardOpen = 14,
        DailyReward = 15,
        DailyRewardAfter = 16,
        Vadezizuzu = 17,
        AfterVadezizuzu = 18,
        Done = 19,
    };

    // The guide's canvas draws over the bars and the popups (its hands point into them) and
    // under the fade and the SDK's own dialogs.
    static constexpr int kCanvasOrder = 30;
    static constexpr int kNameLength = 10;
    static constexpr float kGirlRise = 1000;

    // The town controller, handed over by the scene that builds the tutorial.
    brindle::Ref<GameControler> controller;
    // Interface parts, set when the town's interface is built.
    brindle::Ref<brindle::Node> tutorialCanvas, girl, girlsArm, bubble, nameCityPanel;
    brindle::Ref<brindle::Text> dialog;
    brindle::Ref<DynamicTutorialText> dynamicTutorialText;
    brindle::Ref<brindle::Button> nextButton, nameButton;
    brindle::Ref<brindle::InputField> nameInput;
    brindle::Ref<PointingHand> hand, handRank, handOnHouse, nextButtonHand, questHand, vadezizuzuHand,
        speedUpHand, speedUpGardenHand, rankHand, vadezizuzuCloseHand;
    brindle::Ref<brindle::Node> vadezizuzuLock, questsLock, townLock, shopLock;
    // The name input's font by language.
    std::string englishFont, europeFont, russianFont, chineseFont, koreanFont, japaneseFont;

    bool gardenBuildWindowClosed = false;
    bool nextButtonActive = false;  // a tap anywhere in the town counts as "next"
    bool gardenTabSwitched = false;
    TutorialState tutorialState = TutorialState::Start;
    bool clicked = false;  // a house was tapped since the end of the tutorial
    bool handIsShowing = false;
    float girlUpPosition = 0, girlDownPosition = 0;
    std::string cityname;

    void Start() override;
    void LateUpdate() override;

    // The steps, in the order a new player meets them.
    void StartTutorial();
    void StartBuildHouse();
    void SelectHouseInfo();
    void SelectHouse();
    void SpeedUpInfo();
    void AfterSpeedUp();
    void OpenTasksInfo();
    void OpenTasksInfoDelayed();
    void CollectTask();
    void AfterTask();
    void UpgradeHouse();
    void StartBuildGardenInfo();
    void SelectGarden();
    void AfterSwitchingToGardens();
    void AfterSelectGarden();
    void UnlockBiomeInfo();
    void UnlockBiome();
    void AfterUnlockBiome();
    // The second biome opened, however the player got there (the task list, the lock, or the
    // list opened from its tab before the guide asked): the guide moves on to naming the town
    // and the checkpoint follows, so a restart never returns to a step that cannot finish.
    void BiomeUnlocked();
    void NameCity();
    // Every edit of the name: the input's font follows the language, and the name can be
    // confirmed exactly when it holds more than blanks.
    void CheckInput(const std::string& value);
    void ClosePopUp();
    void RankPanel();
    void AfterOpeningRankPanel();
    void Ending();
    void BeforeDailyReward();
    void Done();
    void TutorialDoneAlready();
    void RemoveAllLocks();
    // The vault's steps of the tutorial's daily-reward states.
    void DailyRewardAfterOpen();
    void CloseVault();

    // After the tutorial: the encyclopedia's introduction, the hint on a house, a new league.
    void OpenVadezizuzu();
    void HandToOpenVadezizuzu();
    void AfterOpenVadezizuzu();
    void FinishVadezizuzu();
    void HideVadezizuzuCloseHand();
    void ShowFingerAfterTutorial();
    void HideFingerAfterTutorial();
    void NewRank();
    void AfterNewRank();

    // The dialog key of a state (null for the states without one) and its text in the current
    // language, with "AAA" replaced by the city name where the text names the town.
    static const char* DialogKey(TutorialState state);
    std::string ShowDialog(TutorialState state) const;
    // One of the three names the naming panel offers, drawn at random.
    static std::string GetCityName();
    // The new-league message of a draw from 1 to 5; NewRankText draws it.
    static const char* NewRankKey(int draw);
    std::string NewRankText() const;

    // The name of the last step taken (tests read it).
    const std::string& lastStep() const { return lastStep_; }
    // What the next button would do now (nothing while it is hidden).
    bool nextShown() const;

private:
    GameControler* Controller() const;
    void Ready();
    void Begin(const char* step);
    void Enter(TutorialState state);
    void LogStep(const char* name) const;
    static void Event(const char* name);
    void Checkpoint(int32_t stage);
    // Runs `fn` after `seconds` of game time unless another step has been taken meanwhile.
    void After(float seconds, std::function<void()> fn);
    // Logs the step and sends the event after `seconds`, whatever happens meanwhile.
    void ReportAfter(float seconds, const char* step, const char* event);
    brindle::Routine Delayed(uint64_t serial, float seconds, std::function<void()> fn);
    brindle::Routine Greeting(uint64_t serial);
    brindle::Routine NameCityWhenFree(uint64_t serial);

    // The guide, her bubble and the next button.
    void GirlShown();
    void GirlUp(float seconds = 0.5f);
    void GirlDown(float seconds = 0.5f, bool hide = false);
    void GirlDownNow();
    void StopGirl();
    void Hop();
    void BubbleShown();
    void BubbleHidden();
    void BubbleGrow();
    void Say(TutorialState state);
    void Say(const std::string& text);
    void ShowNext(std::function<void()> action);
    void HideNext();
    void PressNext();
    void HideHands();
    void ApplyLocks();

    // What the hands point at.
    PointingHand::Target AtPlot(int32_t generalIndex) const;
    PointingHand::Target AtButton(std::string id, bool onBar = false, brindle::Vec2 at = {0.5f, 0.5f}) const;
    PointingHand::Target AtFirstEmptyPlot() const;
    PointingHand::Target AtGardenChoice() const;
    PointingHand::Target AtTab(std::string id) const;
    void SwingArm();

    std::string lastStep_;
    uint64_t serial_ = 0;
    bool ready_ = false;
    bool speedUpReported_ = false;
    bool newRankShown_ = false;
    bool gardenOfferShown_ = false;
    int locksFor_ = -1;  // the state the locks were last set for
    bool locksRemoved_ = false;
    std::function<void()> nextAction_;
    brindle::ScopedConnection nextConnection_, nameConnection_, inputConnection_;
    brindle::Tween bubbleGrow_;
};

const char* TutorialStateName(Tutorial::TutorialState state);
