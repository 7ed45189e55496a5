// What the guide does once the tutorial is over: the encyclopedia's introduction, the hint on a
// house, a new league.
#include "tutorials/tutorial.h"
#include "tutorials/tutorial_shared.h"

// ---- after the tutorial --------------------------------------------------------------------

void Tutorial::OpenVadezizuzu() {
    // Every finished house sends its icon; the introduction comes once, in free play.
    if (tutorialState != State::Done) return;
    Begin("OpenVadezizuzu");
    Enter(State::Vadezizuzu);
    LogStep("Zeradoruzu Info");
    Event("Tutorial_18");
    HideHands();
    GirlUp();
    BubbleGrow();
    HideNext();
    Say(State::Vadezizuzu);
    if (PointingHand* h = vadezizuzuHand.get()) h->Show(AtTab("bottom.encyclopedia"), kDown);
    // Once she has said it, the guide leaves the town to the player and the hand.
    const int characters = dynamicTutorialText ? dynamicTutorialText->totalCharacters() : 0;
    After(0.5f + characters * DynamicTutorialText::kSecondsPerCharacter + 2.5f,
          [this] { HandToOpenVadezizuzu(); });
}

void Tutorial::HandToOpenVadezizuzu() {
    Begin("HandToOpenVadezizuzu");
    GameControler* gc = Controller();
    // A popup that blocked the menu for itself keeps it blocked.
    if (gc && !gc->panelIsActive) gc->blockBottomPanel = false;
    GirlDown(1.0f, true);
    BubbleHidden();
    if (PointingHand* h = vadezizuzuHand.get()) h->Hide();
    if (PointingHand* h = hand.get()) h->Show(AtTab("bottom.encyclopedia"), kDown);
}

void Tutorial::AfterOpenVadezizuzu() {
    Begin("AfterOpenVadezizuzu");
    Enter(State::AfterVadezizuzu);
    LogStep("Zeradoruzu Opened");
    Event("Tutorial_19");
    nextButtonActive = true;
    if (PointingHand* h = vadezizuzuHand.get()) h->Hide();
    if (PointingHand* h = hand.get()) h->Hide();
    GirlUp();
    BubbleShown();
    Say(State::AfterVadezizuzu);
    ShowNext([this] { FinishVadezizuzu(); });
}

void Tutorial::FinishVadezizuzu() {
    Begin("FinishVadezizuzu");
    LogStep("Zeradoruzu Info Finished");
    if (GameControler* gc = Controller()) gc->VadezizuzuTutorialFinished();
    nextButtonActive = false;
    BubbleHidden();
    GirlDown();
    After(0.5f, [this] {
        TutorialDoneAlready();
        if (PointingHand* h = vadezizuzuCloseHand.get()) h->Show(AtButton("album.close"), kUpRight);
    });
}

void Tutorial::HideVadezizuzuCloseHand() {
    if (PointingHand* h = vadezizuzuCloseHand.get(); h && h->shown()) h->Hide();
}

void Tutorial::ShowFingerAfterTutorial() {
    if (PointingHand* h = handOnHouse.get()) h->Show(AtFirstEmptyPlot(), kAfterGame);
    handIsShowing = true;
}

void Tutorial::HideFingerAfterTutorial() {
    if (!handIsShowing) return;
    if (PointingHand* h = handOnHouse.get()) h->Hide();
    handIsShowing = false;
}

void Tutorial::NewRank() {
    Begin("NewRank");
    newRankShown_ = true;
    HideNext();
    GirlUp();
    if (Node* b = bubble.get()) {
        b->SetActive(true);
        b->transform().SetLocalScale(0.0f);
    }
    Say(std::string());
    After(0.5f, [this] {
        BubbleGrow();
        HideNext();
        Say(NewRankText());
        // The league's reward panel lies under her: once she has said it, she leaves its
        // buttons to the player.
        const int characters = dynamicTutorialText ? dynamicTutorialText->totalCharacters() : 0;
        After(0.5f + characters * DynamicTutorialText::kSecondsPerCharacter + 2.0f,
              [this] { AfterNewRank(); });
    });
}

void Tutorial::AfterNewRank() {
    if (!newRankShown_) return;
    Begin("AfterNewRank");
    newRankShown_ = false;
    GirlDown(1.0f, true);
    BubbleHidden();
}

const char* TutorialStateName(Tutorial::TutorialState state) {
    static const char* const kNames[] = {
        "Start",       "StartBuildHouse",  "SelectHouse",  "SpeedUp",          "OpenTasks",
        "CollectTask", "AfterTask",        "UpgradeHouse", "StartBuildGarden", "SelectGarden",
        "UnlockBiome", "NameCity",         "RankPanel",    "Ending",           "DailyRewardOpen",
        "DailyReward", "DailyRewardAfter", "Vadezizuzu",   "AfterVadezizuzu",  "Done"};
    auto i = static_cast<int>(state);
    return i >= 0 && i < 20 ? kNames[i] : "Unknown";
}
