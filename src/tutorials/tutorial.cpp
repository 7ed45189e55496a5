#include "tutorials/tutorial.h"

#include "town/game_controler.h"

void Tutorial::Step(const char* name, TutorialState state) {
    lastStep_ = name;
    tutorialState = state;
}

void Tutorial::StartTutorial() { Step("StartTutorial", TutorialState::Start); }
void Tutorial::TutorialDoneAlready() { Step("TutorialDoneAlready", TutorialState::Done); }
void Tutorial::AfterSpeedUp() { Step("AfterSpeedUp", TutorialState::SpeedUp); }
void Tutorial::OpenTasksInfoDelayed() { Step("OpenTasksInfoDelayed", TutorialState::OpenTasks); }
void Tutorial::AfterTask() { Step("AfterTask", TutorialState::AfterTask); }
void Tutorial::UpgradeHouse() { Step("UpgradeHouse", TutorialState::UpgradeHouse); }
void Tutorial::StartBuildGardenInfo() { Step("StartBuildGardenInfo", TutorialState::StartBuildGarden); }
void Tutorial::AfterSelectGarden() {
    gardenBuildWindowClosed = true;
    Step("AfterSelectGarden", TutorialState::SelectGarden);
}
void Tutorial::UnlockBiomeInfo() { Step("UnlockBiomeInfo", TutorialState::UnlockBiome); }
void Tutorial::AfterUnlockBiome() { Step("AfterUnlockBiome", TutorialState::NameCity); }
void Tutorial::RankPanel() { Step("RankPanel", TutorialState::RankPanel); }
void Tutorial::Ending() { Step("Ending", TutorialState::Ending); }
void Tutorial::SelectHouseInfo() { Step("SelectHouseInfo", tutorialState); }
void Tutorial::SpeedUpInfo() {
    Step("SpeedUpInfo", TutorialState::SpeedUp);
    if (GameControler* gc = GameControler::Instance()) gc->SaveTutorialStage(1);
}
void Tutorial::OpenTasksInfo() {
    Step("OpenTasksInfo", tutorialState);
    if (GameControler* gc = GameControler::Instance()) gc->SaveTutorialStage(2);
    OpenTasksInfoDelayed();
}
void Tutorial::SelectGarden() { Step("SelectGarden", TutorialState::SelectGarden); }
void Tutorial::OpenVadezizuzu() { Step("OpenVadezizuzu", TutorialState::Vadezizuzu); }
void Tutorial::SelectHouse() { Step("SelectHouse", TutorialState::SelectHouse); }
void Tutorial::AfterSwitchingToGardens() { Step("AfterSwitchingToGardens", tutorialState); }
// The vault was opened at the guide's request; closing it now ends the tutorial.
void Tutorial::DailyRewardAfterOpen() { Step("DailyRewardAfterOpen", TutorialState::DailyRewardAfter); }
void Tutorial::Done() { Step("Done", TutorialState::Done); }
void Tutorial::NameCity() { Step("NameCity", TutorialState::NameCity); }
// The encyclopedia's introduction ends with a tap anywhere, which also records it as seen, so
// the town never waits in it for a step that cannot come.
void Tutorial::AfterOpenVadezizuzu() {
    nextButtonActive = true;
    Step("AfterOpenVadezizuzu", TutorialState::AfterVadezizuzu);
}
void Tutorial::AfterNewRank() { Step("AfterNewRank", tutorialState); }
void Tutorial::StartBuildHouse() { Step("StartBuildHouse", TutorialState::StartBuildHouse); }
void Tutorial::UnlockBiome() { Step("UnlockBiome", TutorialState::UnlockBiome); }
void Tutorial::BeforeDailyReward() { Step("BeforeDailyReward", TutorialState::DailyRewardOpen); }
void Tutorial::CloseVault() { Step("CloseVault", TutorialState::DailyRewardAfter); }
void Tutorial::FinishVadezizuzu() {
    nextButtonActive = false;
    if (GameControler* gc = GameControler::Instance()) gc->VadezizuzuTutorialFinished();
    Step("FinishVadezizuzu", TutorialState::Done);
}
void Tutorial::HideVadezizuzuCloseHand() {}
void Tutorial::HideFingerAfterTutorial() {}

const char* TutorialStateName(Tutorial::TutorialState state) {
    static const char* const kNames[] = {"Start",           "StartBuildHouse", "SelectHouse",   "SpeedUp",
                                         "OpenTasks",       "CollectTask",     "AfterTask",     "UpgradeHouse",
                                         "StartBuildGarden", "SelectGarden",   "UnlockBiome",   "NameCity",
                                         "RankPanel",       "Ending",          "DailyRewardOpen", "DailyReward",
                                         "DailyRewardAfter", "Vadezizuzu",     "AfterVadezizuzu", "Done"};
    auto i = static_cast<int>(state);
    return i >= 0 && i < 20 ? kNames[i] : "Unknown";
}
