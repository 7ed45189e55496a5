// The tutorial's steps, from the greeting to the daily reward that ends it.
#include "tutorials/tutorial.h"
#include "tutorials/tutorial_shared.h"

// ---- the steps ---------------------------------------------------------------------------

void Tutorial::StartTutorial() {
    // Sets the stage for the greeting: the girl below, the bubble open but at scale 0, and "next"
    // already live. Greeting does the talking from there, and a press of "next" leads to
    // StartBuildHouse even while she is still silent.
    Begin("StartTutorial");
    Enter(State::Start);
    if (Node* c = tutorialCanvas.get()) c->SetActive(true);
    Event(AnalyticsEvents::kFirstOpen);
    HideHands();
    BubbleHidden();
    if (Node* b = bubble.get()) {
        b->SetActive(true);
        b->transform().SetLocalScale(0.0f);
    }
    GirlDownNow();
    nextButtonActive = true;
    ShowNext([this] {
        StartBuildHouse();
        PlayClick();
    });
    // Takes the serial as it stands after Begin. The routine compares it with serial_ after its
    // waits and stops if another step has replaced this one.
    StartRoutine(Greeting(serial_));
}

// A coroutine: rise, wait for the consent dialog, wiggle, then speak. The player can press "next"
// during any of the waits, so the serial is checked again before she wiggles and before she
// speaks; without that she would say the greeting over the next step's words.
brindle::Routine Tutorial::Greeting(uint64_t serial) {
    GirlUp(1.0f);
    co_await brindle::Wait(1.0);
    // The consent dialog of a first start is answered before the guide starts talking.
    if (SdkDialogShowing()) co_await brindle::Until([] { return !SdkDialogShowing(); });
    if (serial != serial_) co_return;
    if (AudioManager* a = AudioManager::Find()) a->PlayGirlShow();
    if (Node* g = girl.get()) {
        auto turn = [g](float degrees, float secs) {
            return Tween::To(
                *g, [g] { return g->transform().localRotation(); },
                [g](float v) { g->transform().SetLocalRotation(v); }, degrees, secs);
        };
        brindle::Sequence::Create(this)
            .Append(turn(4, 0.2f))
            .Append(turn(-4, 0.2f))
            .Append(turn(4, 0.2f))
            .Append(turn(-4, 0.2f))
            .Append(turn(0, 0.1f));
    }
    // The wiggle takes 4 * 0.2 + 0.1 = 0.9 s, so the bubble grows just as she is upright again.
    // Change the two together.
    co_await brindle::Wait(0.9);
    if (serial != serial_) co_return;
    BubbleGrow();
    Say(State::Start);
    // A nudge for a player who has not moved on after four seconds. After drops it once another
    // step has begun, and nextShown() covers a button hidden for another reason.
    After(4.0f, [this] {
        if (PointingHand* h = nextButtonHand.get(); h && nextShown())
            h->Show(AtButton("tutorial.next"), kUpLeft);
    });
}

// The first step that needs the town itself: processInput has to be on before the hand points at
// plot 0, or the tap it asks for would go nowhere.
void Tutorial::StartBuildHouse() {
    Begin("StartBuildHouse");
    Enter(State::StartBuildHouse);
    LogStep("First Click");
    Event("Tutorial_1");
    nextButtonActive = false;
    if (GameControler* gc = Controller()) gc->processInput = true;
    Hop();
    HideNext();
    if (Node* b = bubble.get()) b->SetActive(true);
    Say(State::StartBuildHouse);
    if (PointingHand* h = hand.get()) h->Show(AtPlot(0), kUpLeft);
}

// Speaks the text of SelectHouse without entering that state: tutorialState stays as it was while
// the build panel is open, and SelectHouse() changes it once a house is chosen.
void Tutorial::SelectHouseInfo() {
    Begin("SelectHouseInfo");
    LogStep("Open Build Panel");
    Event("Tutorial_2");
    HideNext();
    GirlUp();
    BubbleShown();
    Say(State::SelectHouse);
    if (PointingHand* h = hand.get()) h->Show(AtButton("build.house.0"), kUpRight);
}

void Tutorial::SelectHouse() {
    Begin("SelectHouse");
    Enter(State::SelectHouse);
    LogStep("House Selected");
    GirlDown(1.0f);
    BubbleHidden();
    if (PointingHand* h = hand.get()) h->Hide();
}

// The house is under construction. The checkpoint is saved here, and the hand returns to the plot
// a second later unless the player has already gone a step further.
void Tutorial::SpeedUpInfo() {
    Begin("SpeedUpInfo");
    Enter(State::SpeedUp);
    LogStep("Speed Up Info");
    Event("Tutorial_3");
    if (PointingHand* h = hand.get()) h->Hide();
    BubbleShown();
    GirlUp();
    Say(State::SpeedUp);
    Checkpoint(1);
    After(1.0f, [this] {
        if (PointingHand* h = hand.get()) h->Show(AtPlot(0), kUpLeft);
    });
}

void Tutorial::AfterSpeedUp() {
    Begin("AfterSpeedUp");
    // The state stays SpeedUp: opening the offer finishes nothing yet, and OpenTasksInfoDelayed
    // relies on this state to know that the speed-up may still have to be reported.
    Enter(State::SpeedUp);
    if (PointingHand* h = speedUpHand.get()) h->Hide();
    GirlDown(1.0f);
    BubbleHidden();
    // At the speed-up offer's diamond button; a restart resumes here with no offer open yet,
    // and then the hand shows the house to tap.
    PointingHand::Target button = AtButton("speedup.diamonds"), plot = AtPlot(0);
    if (PointingHand* h = hand.get())
        h->Show([button, plot] { return button() ? button() : plot(); }, kUpRight);
}

void Tutorial::OpenTasksInfo() {
    // speedUpReported_ is shared with OpenTasksInfoDelayed, so whichever runs first reports the
    // speed-up. Returning before Begin matters: a late call must not cancel what the newer step
    // has scheduled.
    if (speedUpReported_) return;
    Begin("OpenTasksInfo");
    speedUpReported_ = true;
    LogStep("Speed Up Clicked");
    Event("Tutorial_4");
    if (PointingHand* h = hand.get()) h->Hide();
    if (PointingHand* h = speedUpHand.get()) h->Hide();
    Checkpoint(2);
    After(1.2f, [this] { OpenTasksInfoDelayed(); });
}

void Tutorial::OpenTasksInfoDelayed() {
    // Reached both from the timer in OpenTasksInfo and directly, so a second arrival must not
    // repeat the achievement and the speech.
    if (tutorialState == State::OpenTasks) return;
    // The house's icon reaches the collection as the house is finished, before the finished
    // house itself reports: the speed-up is recorded here then, once.
    if ((tutorialState == State::SpeedUp || tutorialState == State::SelectHouse) && !speedUpReported_) {
        // Does the bookkeeping of OpenTasksInfo without its 1.2 s delay; with the flag set, a
        // later OpenTasksInfo returns at once.
        speedUpReported_ = true;
        LogStep("Speed Up Clicked");
        Event("Tutorial_4");
        Checkpoint(2);
    }
    Begin("OpenTasksInfoDelayed");
    Enter(State::OpenTasks);
    Event("Tutorial_5");
    HideHands();
    BubbleGrow();
    HideNext();
    GirlUp();
    if (GameControler* gc = Controller())
        if (PlayServices* ps = gc->playServices.get()) ps->AchievementFirstHouseBuild();
    if (PointingHand* h = questHand.get()) h->Show(AtTab("bottom.tasks"), kDown);
    Say(State::OpenTasks);
}

void Tutorial::CollectTask() {
    Begin("CollectTask");
    Enter(State::CollectTask);
    LogStep("Quests Opened");
    Event("Tutorial_6");
    if (PointingHand* h = questHand.get()) h->Hide();
    GirlDown();
    BubbleHidden();
    if (PointingHand* h = hand.get()) h->Show(AtButton("tasks.collect", false, {0.8f, 0.45f}), kLeft);
}

// Speech comes in two stages: she rises after 1 s, and the bubble and the hand follow 0.5 s later,
// 1.5 s after the reward. The inner After belongs to the same step, since nothing calls Begin
// between them, so a new step cancels whichever stage is still pending.
void Tutorial::AfterTask() {
    Begin("AfterTask");
    Enter(State::AfterTask);
    LogStep("First Quest Collected");
    Event("Tutorial_7");
    if (PointingHand* h = hand.get()) h->Hide();
    HideNext();
    After(1.0f, [this] {
        GirlUp();
        After(0.5f, [this] {
            BubbleShown();
            Say(State::AfterTask);
            if (PointingHand* h = hand.get()) h->Show(AtPlot(0), kAfterTask);
        });
    });
}

void Tutorial::UpgradeHouse() {
    Begin("UpgradeHouse");
    Enter(State::UpgradeHouse);
    LogStep("House Upgrade");
    // Uses speedUpHand rather than the general hand, which is hidden below. StartBuildGardenInfo
    // has to put this one away when the upgrade is over.
    Event("Tutorial_8");
    // While the upgrade is built the hand shows the house, to finish it sooner.
    if (PointingHand* h = speedUpHand.get()) h->Show(AtPlot(0), kUpLeft);
    if (PointingHand* h = hand.get()) h->Hide();
    GirlDown();
    BubbleHidden();
    Checkpoint(4);
}

// Input is switched on again here as well as in StartBuildHouse, so the step also works when it is
// the first one taken after a restart.
void Tutorial::StartBuildGardenInfo() {
    Begin("StartBuildGardenInfo");
    Enter(State::StartBuildGarden);
    if (PointingHand* h = speedUpHand.get()) h->Hide();
    if (GameControler* gc = Controller()) gc->processInput = true;
    HideNext();
    BubbleGrow();
    Say(State::StartBuildGarden);
    GirlUp();
    if (PointingHand* h = hand.get()) h->Show(AtPlot(1), kGardenPlot);
}

void Tutorial::SelectGarden() {
    Begin("SelectGarden");
    Enter(State::SelectGarden);
    LogStep("Build Garden Start");
    Event("Tutorial_10");
    gardenOfferShown_ = true;
    // The guide stays to say which tab and garden to choose, as she does for the first house.
    GirlUp();
    BubbleShown();
    Say(State::SelectGarden);
    if (PointingHand* h = hand.get()) h->Show(AtGardenChoice(), kGardenPlot);
}

// The garden tab of the offer, then its first garden; with the offer closed (the garden was
// too dear and the offer is made again on the plot), the plot.
PointingHand::Target Tutorial::AtGardenChoice() const {
    // The three targets are tried in order at every evaluation: garden, then tab, then plot. On
    // the houses' page only the tab answers and the hand points there; after the switch the
    // garden's button answers first.
    PointingHand::Target garden = AtButton("build.area.0"),
                         tab = AtButton("build.gardens", false, {0.75f, 0.5f}), plot = AtPlot(1);
    return [garden, tab, plot]() -> std::optional<Vec2> {
        if (auto p = garden()) return p;
        if (auto p = tab()) return p;
        return plot();
    };
}

void Tutorial::AfterSwitchingToGardens() {
    Begin("AfterSwitchingToGardens");
    gardenTabSwitched = true;
    LogStep("Garden Tab Selected");
    // The same target as in SelectGarden, shown again so that the hand is up whether or not that
    // step ran before.
    if (PointingHand* h = hand.get()) h->Show(AtGardenChoice(), kGardenPlot);
}

void Tutorial::AfterSelectGarden() {
    Begin("AfterSelectGarden");
    Enter(State::SelectGarden);
    gardenBuildWindowClosed = true;
    LogStep("Garden Selected");
    Event("Tutorial_11");
    if (PointingHand* h = hand.get()) h->Hide();
    GirlDown(0.5f, true);
    BubbleHidden();
    // The guide leaves entirely while the garden grows; only this hand stays on the plot, until
    // UnlockBiomeInfo hides it.
    if (PointingHand* h = speedUpGardenHand.get()) h->Show(AtPlot(1), kUpLeft);
}

void Tutorial::UnlockBiomeInfo() {
    Begin("UnlockBiomeInfo");
    // The state remains SelectGarden while she already speaks the text of UnlockBiome; pressing
    // "next" enters UnlockBiome. This is why BiomeUnlocked accepts both states.
    Enter(State::SelectGarden);
    if (PointingHand* h = speedUpGardenHand.get()) h->Hide();
    BubbleGrow();
    // Reported once the bubble is open, even if the player has moved on by then.
    ReportAfter(0.5f, "Garden Build", "Tutorial_12");
    gardenBuildWindowClosed = true;
    nextButtonActive = true;
    ShowNext([this] {
        UnlockBiome();
        PlayClick();
    });
    GirlUp();
    Say(State::UnlockBiome);
    GameControler* gc = Controller();
    if (gc)
        if (PlayServices* ps = gc->playServices.get()) ps->AchievementFirstGardenBuild();
    // A restart at this step has no task list open yet; the next steps happen in it.
    if (TaskManager* tm = gc ? gc->taskMgr.get() : nullptr)
        if (TaskPanel* p = tm->ThePanel(); p && !p->isOpen()) p->Open();
}

void Tutorial::UnlockBiome() {
    Begin("UnlockBiome");
    Enter(State::UnlockBiome);
    if (PointingHand* h = speedUpGardenHand.get()) h->Hide();
    LogStep("Quests Opened");
    nextButtonActive = false;
    HideNext();
    GirlDown();
    BubbleHidden();
    if (PointingHand* h = hand.get()) h->Show(AtButton("tasks.collect", false, {0.8f, 0.45f}), kLeft);
}

void Tutorial::AfterUnlockBiome() {
    Begin("AfterUnlockBiome");
    Enter(State::UnlockBiome);
    LogStep("Quests Collected, Biome Unlocked");
    HideHands();
    GirlDown(0.5f, true);
    BubbleHidden();
    if (GameControler* gc = Controller())
        if (PlayServices* ps = gc->playServices.get()) ps->AchievementSummerBiomeUnlocked();
    StartRoutine(NameCityWhenFree(serial_));
}

void Tutorial::BiomeUnlocked() {
    // Biomes opened in any other state, such as free play after the tutorial, leave the guide
    // alone.
    if (tutorialState != State::SelectGarden && tutorialState != State::UnlockBiome) return;
    AfterUnlockBiome();
    if (GameControler* gc = Controller()) gc->SaveTutorialStage(6);
}

// The naming panel waits for a popup that is still open (the level-up panel, whose closing
// leads to the naming itself) rather than opening over it.
brindle::Routine Tutorial::NameCityWhenFree(uint64_t serial) {
    // Waits 1.5 s, then until no panel or minigame is active. With no controller the condition
    // holds at once, so the routine cannot hang. The serial is compared last: if the naming was
    // reached another way meanwhile, this routine ends without effect.
    co_await brindle::Wait(1.5);
    co_await brindle::Until([this] {
        GameControler* gc = Controller();
        return !gc || (!gc->panelIsActive && !gc->minigameRunning());
    });
    if (serial == serial_) NameCity();
}

void Tutorial::NameCity() {
    // Both the waiting routine and the closing of the level-up panel can lead here; a second call
    // would reset a name the player is typing.
    if (tutorialState == State::NameCity) return;
    Begin("NameCity");
    Enter(State::NameCity);
    HideNext();
    GameControler* gc = Controller();
    // Keeps taps from reaching the town behind the panel. Ending turns input on again.
    if (gc) gc->processInput = false;
    if (Node* p = nameCityPanel.get()) {
        p->SetActive(true);
        p->transform().SetLocalScale(0.0f);
        Tween::Scale(p, 1.0f, 0.5f).SetEase(brindle::Ease::OutBack).SetOwner(*this);
    }
    if (brindle::Button* b = nameButton.get()) {
        nameConnection_ = b->onClick.Connect(*this, [this] {
            brindle::InputField* in = nameInput.get();
            const std::string name = Trimmed(in ? in->text() : std::string());
            if (name.empty()) return;
            // Saved before ClosePopUp, which goes on to RankPanel, and that reads the name back
            // from the controller; in the other order the guide would speak of the old name.
            if (GameControler* c = Controller()) c->SaveCityName(name);
            ClosePopUp();
            PlayClick();
            LogStep("City Named");
        });
        // Off until CheckInput below finds a usable name in the field.
        b->interactable = false;
    }
    if (brindle::InputField* in = nameInput.get()) {
        in->ActivateInputField();
        in->SetText(GetCityName());
        CheckInput(in->text());
    }
    if (TaskManager* tm = gc ? gc->taskMgr.get() : nullptr)
        if (TaskPanel* p = tm->ThePanel()) p->HideButtonAfterTutorial();
    LogStep("Name City Panel");
    Event("Tutorial_13");
}

// Only the five languages named here have their own font; any other, such as German, gets
// europeFont. For the button, "   " trims to nothing and disables it, while " Rome " trims to
// "Rome" and enables it.
void Tutorial::CheckInput(const std::string& value) {
    if (brindle::InputField* in = nameInput.get()) {
        const std::string& language = brindle::Localization::Instance().currentLanguage();
        const std::string& font = language == "English"    ? englishFont
                                  : language == "Russian"  ? russianFont
                                  : language == "Chinese"  ? chineseFont
                                  : language == "Korean"   ? koreanFont
                                  : language == "Japanese" ? japaneseFont
                                                           : europeFont;
        if (brindle::Text* t = in->textComponent.get()) t->font = font;
    }
    if (brindle::Button* b = nameButton.get()) b->interactable = !Trimmed(value).empty();
}

void Tutorial::ClosePopUp() {
    brindle::InputField* in = nameInput.get();
    // Holds the typed name for the case without a controller; otherwise RankPanel replaces it with
    // the saved one.
    cityname = Trimmed(in ? in->text() : std::string());
    nameConnection_.Disconnect();
    if (in) in->DeactivateInputField();
    if (Node* p = nameCityPanel.get()) p->SetActive(false);
    RankPanel();
    Checkpoint(7);
}

void Tutorial::RankPanel() {
    Begin("RankPanel");
    Enter(State::RankPanel);
    HideNext();
    GameControler* gc = Controller();
    if (gc) cityname = gc->CityName();
    GirlUp();
    BubbleGrow();
    Say(State::RankPanel);
    Event("Tutorial_14");
    if (PointingHand* h = rankHand.get()) h->Show(AtButton("top.rank", true), kAtTopBar);
    if (gc)
        if (::RankPanel* r = gc->rankPanel.get()) r->UpdatePlayerCityName();
}

// tutorialState stays RankPanel while the panel is open; the hand now shows the way out, and
// Ending follows with its own state.
void Tutorial::AfterOpeningRankPanel() {
    Begin("AfterOpeningRankPanel");
    if (PointingHand* h = rankHand.get()) h->Hide();
    if (PointingHand* h = hand.get()) h->Hide();
    LogStep("Rank Panel Opened");
    Event("Tutorial_15");
    if (PointingHand* h = handRank.get()) h->Show(AtButton("rank.exit"), kUpRight);
    GirlDown();
    BubbleHidden();
}

void Tutorial::Ending() {
    Begin("Ending");
    Enter(State::Ending);
    nextButtonActive = true;
    if (PointingHand* h = handRank.get()) h->Hide();
    BubbleGrow();
    ReportAfter(0.5f, "Great Work Dialog", "Tutorial_16");
    ShowNext([this] {
        // The reward is requested before BeforeDailyReward runs, which then decides whether the
        // tutorial has to end without it.
        if (GameControler* gc = Controller()) gc->DailyReward(brindle::DateTime::Now());
        BeforeDailyReward();
        PlayClick();
    });
    GirlUp();
    // Starts when GirlUp's default 0.5 s is over, so the two tweens do not pull at her height
    // together. The bobbing between girlUpPosition and 20 above it repeats without end.
    After(0.5f, [this] {
        if (Node* g = girl.get())
            Tween::LocalMoveY(g, girlUpPosition + 20, 0.2f)
                .SetLoops(-1, brindle::LoopType::Yoyo)
                .SetOwner(*this);
    });
    GameControler* gc = Controller();
    if (gc) cityname = gc->CityName();
    Say(State::Ending);
    if (gc) gc->processInput = true;
}

void Tutorial::BeforeDailyReward() {
    Begin("BeforeDailyReward");
    nextButtonActive = false;
    HideNext();
    if (PointingHand* h = hand.get()) h->Hide();
    GirlDown();
    BubbleHidden();
    // The reward ends the tutorial when it is collected. A reward that is not due (the clock
    // was set back since the town began) opens no panel, and nothing would end it.
    GameControler* gc = Controller();
    // 86400 s is one day. A last reward 3 hours ago gives 10800 and ends the tutorial here; two
    // days give 172800 and leave the ending to the reward panel. A last reward in the future gives
    // a negative number and also ends it.
    if (gc && brindle::DateTime::Now().SecondsSince(gc->LastDailyReward()) < 86400.0) Done();
}

void Tutorial::DailyRewardAfterOpen() {
    Begin("DailyRewardAfterOpen");
    Enter(State::DailyRewardAfter);
    BubbleShown();
    Say(State::DailyRewardAfter);
}

void Tutorial::CloseVault() {
    Begin("CloseVault");
    Enter(State::DailyRewardAfter);
    nextButtonActive = false;
    BubbleHidden();
}

void Tutorial::Done() {
    GameControler* gc = Controller();
    // Finishing twice would count the tutorial's conversion value twice.
    if (tutorialState == State::Done && gc && gc->TutorialFinished()) return;
    Begin("Done");
    Enter(State::Done);
    RemoveAllLocks();
    nextButtonActive = false;
    if (gc) {
        gc->FinishTutorial();
        if (Analytics* a = gc->analytics.get()) a->LogCompleteTutorialEvent();
    }
    GirlDown(1.0f, true);
    HideHands();
    BubbleHidden();
    After(0.5f, [this] {
        // The hint is for a player who has not tapped a house within this half second.
        if (!clicked) ShowFingerAfterTutorial();
    });
}

// Puts the guide into free play without recording anything: no FinishTutorial and no analytics,
// unlike Done. It hides the hands, so a caller that wants one shown must do so afterwards, as
// FinishVadezizuzu does with the close hand.
void Tutorial::TutorialDoneAlready() {
    Begin("TutorialDoneAlready");
    RemoveAllLocks();
    Enter(State::Done);
    nextButtonActive = false;
    HideHands();
    BubbleHidden();
    GirlDownNow();
}

void Tutorial::RemoveAllLocks() {
    locksRemoved_ = true;
    // The states run from 0 to 19, so -1 matches none of them and ApplyLocks cannot take the locks
    // as already set for the current state.
    locksFor_ = -1;
    ApplyLocks();
}
