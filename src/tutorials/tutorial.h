// The town tutorial: a state machine whose steps guide a new player through the first builds.
// The steps the town start-up calls are here; the guide's dialogs, hands and locks come with
// the tutorial itself.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"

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

    TutorialState tutorialState = TutorialState::Start;
    bool clicked = false;
    bool nextButtonActive = false;
    // The garden offer of the garden step was closed by choosing the garden (the tasks tab
    // opens again from then on).
    bool gardenBuildWindowClosed = false;

    // Steps called by the town start-up and its resume routine.
    void StartTutorial();
    void TutorialDoneAlready();
    void AfterSpeedUp();
    void OpenTasksInfoDelayed();
    void AfterTask();
    void UpgradeHouse();
    void StartBuildGardenInfo();
    void AfterSelectGarden();
    void UnlockBiomeInfo();
    void AfterUnlockBiome();
    void RankPanel();
    void Ending();
    // Steps the build cycle reaches: a plot tapped, a timer started or finished, an icon
    // flown to the encyclopedia.
    void SelectHouseInfo();
    void SpeedUpInfo();
    void OpenTasksInfo();
    void SelectGarden();
    void OpenVadezizuzu();
    // Steps the town's panels reach: the first house chosen, the garden page shown, the
    // vault opened, the level-up closed, the encyclopedia opened, the league reward taken.
    void SelectHouse();
    void AfterSwitchingToGardens();
    void DailyRewardAfterOpen();
    void Done();
    void NameCity();
    void AfterOpenVadezizuzu();
    void AfterNewRank();
    // Steps the town's tap handler advances.
    void StartBuildHouse();
    void UnlockBiome();
    void BeforeDailyReward();
    void CloseVault();
    void FinishVadezizuzu();
    void HideVadezizuzuCloseHand();
    void HideFingerAfterTutorial();

    // The name of the last step taken (tests and the driver read it).
    const std::string& lastStep() const { return lastStep_; }

private:
    void Step(const char* name, TutorialState state);
    std::string lastStep_;
};

const char* TutorialStateName(Tutorial::TutorialState state);
