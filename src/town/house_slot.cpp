/*
 * Runs one building plot: its picture, construction timer, badges and walkers. PlayBuildAnimation
 * starts a timer and Update counts it down. A build ends through CompleteTimer (time ran out),
 * FinishNow (diamonds or an ad) or FinishBuilding (it ended while the game was closed). These
 * share duringWork as the sign of a running timer and raise the level through SetupAtNextLevel
 * before tasks, icon and walkers are handled, because those read the new level. After a restart,
 * Setup must come before CheckAfterStart, since it clears the resume flag.
 */
#include "town/house_slot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "services/audio_manager.h"
#include "services/play_services.h"
#include "town/biome.h"
#include "town/biome_type.h"
#include "town/game_controler.h"
#include "town/human.h"
#include "town/popup_manager.h"
#include "town_features/task_manager.h"
#include "town_features/vadezizuzu.h"
#include "tutorials/tutorial.h"

using brindle::Log;
using brindle::Tween;
using State = Tutorial::TutorialState;

namespace {

// An index outside the table reads as 0, so a level with no entry in a cost or time table costs or
// adds nothing.
int32_t At(const std::vector<int32_t>& v, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0;
}

Tutorial* TheTutorial(const GameControler* gc) {
    return gc ? gc->tutorial.get() : nullptr;
}

// Without a tutorial in the scene the town is in free play.
State TutorialNow(const GameControler* gc) {
    Tutorial* t = TheTutorial(gc);
    return t ? t->tutorialState : State::Done;
}

// The encyclopedia numbers biomes its own way.
int32_t EncyclopediaBiomeCode(const BiomeType* b) {
    // Compared by address. The 0 for no known kind makes SendIconToCollection leave the
    // encyclopedia alone.
    if (b == &BiomeType::Winter()) return 1;
    if (b == &BiomeType::Forest()) return 2;
    if (b == &BiomeType::Desert()) return 3;
    if (b == &BiomeType::Boats()) return 4;
    if (b == &BiomeType::Barbie()) return 5;
    if (b == &BiomeType::China()) return 6;
    return 0;
}

// Calls SetActive just when the state changes, so showing a shown node has no side effects.
void SetShown(const brindle::Ref<brindle::Node>& n, bool shown) {
    if (brindle::Node* node = n.get(); node && node->activeSelf() != shown) node->SetActive(shown);
}

// Where the bottom menu's encyclopedia button stands, as a world point under the town camera;
// the lower left of the view when the menu is not there.
brindle::Vec3 EncyclopediaPoint() {
    brindle::Camera* cam = brindle::Camera::main();
    if (!cam) return {};
    for (brindle::Button* b : brindle::Button::ActiveButtons()) {
        if (b->id != "bottom.encyclopedia") continue;
        if (auto* rt = b->GetComponent<brindle::RectTransform>()) {
            auto c = rt->GetScreenCorners();
            // Corners 0 and 2 lie opposite each other, so their average is the button's centre.
            brindle::Vec2 screen = (c[0] + c[2]) * 0.5f;
            return cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        }
    }
    brindle::Vec2 p = cam->ViewportToWorldPoint({0.125f, 0.05f});
    return {p.x, p.y, 0};
}

}  // namespace

// Minutes do not roll over into hours: 125 gives 2:05 and 3700 gives 61:40. Negative input shows
// as 0:00.
std::string HouseSlot::FormatTime(int32_t seconds) {
    seconds = std::max(0, seconds);
    int32_t minutes = seconds / 60;
    return brindle::Format("{0:0}:{1:00}", minutes, seconds - 60 * minutes);
}

// The cap on walkers for a level. Levels outside 1 to 3 have none, which SIZE_MAX expresses
// without a special case in the callers.
size_t HouseSlot::MaxHumans(int32_t lvl) {
    switch (lvl) {
        case 1:
            return 1;
        case 2:
            return 3;
        case 3:
            return 6;
        default:
            return SIZE_MAX;
    }
}

void HouseSlot::Setup(const BiomeType* b, int32_t imgIndex, int32_t lvl, int32_t gIndex, bool house,
                      int32_t bIndex) {
    // A resume prepared earlier is dropped. A running timer is not stopped here, so the methods
    // that end a build clear duringWork themselves before they come to this point.
    continueWorkAfterQuit = false;
    isHouse = house;
    GameControler* gc = controller.get();
    // Without a controller or its assets the old picture stays, while the indexes and the level
    // below are still taken over.
    if (auto* sr = houseSpriteRenderer.get(); sr && gc && gc->assets()) {
        if (house && b)
            sr->sprite = gc->HousesCollection().GetSprite(*b, imgIndex, lvl);
        else
            sr->sprite = gc->AreaCollection().GetSprite(imgIndex, lvl);
    }
    biome = b;
    myBuildingIndex = houseTypeIndex = imgIndex;
    biomeIndex = bIndex;
    level = lvl;
    generalIndex = gIndex;
    if (auto* badge = alertLvlimg.get()) {
        // Badge pictures are looked up for levels 0 to 2; at a higher level the badge keeps its
        // last one.
        if (lvl >= 0 && lvl <= 2 && static_cast<size_t>(lvl) < LvlIcons.size()) badge->sprite = LvlIcons[lvl];
    }
    MarkAlertChanged();
}

// ---- timer -----------------------------------------------------------------------------

int32_t HouseSlot::BuildDuration(bool resuming) const {
    GameControler* gc = controller.get();
    // Without assets there are no time tables, and the duration is 0.
    if (!gc || !gc->assets()) return 0;
    if (isHouse) {
        // The tutorial's first house always takes two minutes. Its timer starts in the step
        // before checkpoint 1 is written, so a later run knows it by that checkpoint.
        if (!resuming && TutorialNow(controller.get()) == State::SelectHouse) return kTutorialHouseSeconds;
        // Stage 1 with plot 0 still at level 0 marks the tutorial house. Without this a resumed
        // timer would be measured against the table and not against the length it started with.
        if (resuming && !gc->TutorialFinished() && gc->gameData.tutorialStage == 1 && generalIndex == 0 &&
            level == 0)
            return kTutorialHouseSeconds;
    }
    const std::vector<int32_t>& times = isHouse ? gc->HousesTimes() : gc->AreaTimes();
    // One table serves two lookups, by building type and by level. With times 10, 20, 30, 40 and
    // type 1, a new building takes 20, the upgrade from level 1 takes 30 + 1 * 20 = 50 and the one
    // from level 2 takes 40 + 2 * 20 = 80. The level is the one before the upgrade.
    if (level <= 0) return At(times, houseTypeIndex);
    return At(times, level + 1) + level * At(times, houseTypeIndex);
}

void HouseSlot::PlayBuildAnimation(std::function<void()> callback) {
    GameControler* gc = controller.get();
    // The price is fixed by the level at the start; FinishNow and the speed-up panel both use this
    // stored value.
    cost = gc ? At(gc->SpeedUpCosts(), level) : 0;
    alertPulse_.Kill();
    SetShown(alert, false);
    SetShown(alertCanvas, false);
    if (AudioManager* audio = AudioManager::Find()) audio->PlayBuild();

    int32_t duration;
    // Time left over from an earlier resume must not backdate the start of a fresh timer.
    if (!continueWorkAfterQuit) continueWorkElapsed_ = 0;
    // A resumed timer counts down the rest, but its bar is measured against the whole. With 300
    // seconds in all and 100 done, counter is 200, time is 300 and the bar starts at one third.
    if (continueWorkAfterQuit) {
        duration = continueWorkTime;
        continueWorkAfterQuit = false;
        // A resumed timer keeps its whole length, so its bar and the speed-up panel show the
        // part already done.
        time = std::max(continueWorkTotal_, duration);
    } else {
        duration = BuildDuration();
        time = duration;
    }
    counter = duration;
    continueWorkTotal_ = 0;
    // Stored as the moment this timer would have started had it run without a break, so every
    // later resume measures against the same start and the same whole duration.
    if (gc) gc->SaveHouseBuildTime(generalIndex, brindle::DateTime::Now().AddSeconds(-continueWorkElapsed_));
    continueWorkElapsed_ = 0;
    if (asleep_ && !enabled()) {
        // A timer counts even in a sleeping section: the update runs again from now on.
        catchUp_ = true;
        SetEnabled(true);
    }
    duringWork = true;
    MarkAlertChanged();
    if (auto* t = timerTxt.get()) t->text = FormatTime(duration);
    if (auto* p = timerProgress.get())
        p->fillAmount = time > 0 ? 1.0f - static_cast<float>(counter) / time : 1.0f;
    // Kept until the build ends, when the method that ends it runs or drops it.
    buildCallback = std::move(callback);
    SetShown(speedUpCanvas, true);
    SetShown(speedUpAlertCanvas, true);
    ShowBuildAnimation(true);
}

void HouseSlot::ShowBuildAnimation(bool show) {
    brindle::Node* n = buildAnimation.get();
    if (!n) return;
    // CompleteTimer may still be shrinking this node, and the end of that tween would hide the
    // scaffolding of a new build. The scale is set back to 1 below because the shrink leaves it at
    // 0.
    Tween::KillAll(*n);
    if (show) {
        n->SetActive(true);
        n->transform().SetLocalScale(1.0f);
        for (auto* sr : n->GetComponentsInChildren<brindle::SpriteRenderer>(true)) sr->SetEnabled(true);
    } else {
        n->SetActive(false);
    }
}

void HouseSlot::HideTimer() {
    SetShown(speedUpCanvas, false);
    SetShown(speedUpAlertCanvas, false);
}

void HouseSlot::Update() {
    const double now = brindle::Time::timeAsDouble();
    // The first update after a sleep counts every second since the last one that ran.
    if (catchUp_ && countedTo_ >= 0)
        timer += static_cast<float>(std::max(0.0, now - countedTo_));
    else
        timer += brindle::Time::deltaTime();
    catchUp_ = false;
    countedTo_ = now;
    // Sleep leaves a building plot's updates on, so the switch-off it put off happens here, on the
    // first update after the build has ended.
    if (!duringWork && asleep_) {
        // The timer this plot ran in a sleeping section has ended: it sleeps as its section does.
        SetEnabled(false);
        return;
    }
    // Less than a second gathered so far: the time is carried over to the next update.
    if (!duringWork || timer < 1.0f) return;
    timer = 0;
    // The tick after the display reached 0:00 completes the build.
    if (counter < 0) {
        CompleteTimer();
        return;
    }
    if (auto* t = timerTxt.get()) t->text = FormatTime(counter);
    if (auto* p = timerProgress.get())
        p->fillAmount = time > 0 ? 1.0f - static_cast<float>(counter) / time : 1.0f;
    // The display is set before the step down, so counter runs one below what the plot shows. A
    // timer of 120 shows 2:00 on its first tick and leaves 119; it shows 0:00 on tick 121 and
    // leaves -1, and tick 122 completes the build.
    counter -= 1;
}

void HouseSlot::Sleep() {
    if (asleep_) return;
    asleep_ = true;
    // Nobody sees the badge pulse here; it is picked up where it would be on waking.
    alertPulse_.Pause();
    // A building plot is marked asleep but goes on updating, because its timer must not stop.
    if (duringWork) return;
    // A plot that never ran an update counts from the start of this frame, which its first
    // update would have counted.
    if (countedTo_ < 0)
        countedTo_ = brindle::Time::timeAsDouble() -
                     (brindle::Engine::Current().inFrame() ? brindle::Time::deltaTime() : 0.0);
    SetEnabled(false);
}

// Undoes Sleep. A plot that kept updating for its timer returns early, having no gap to catch up
// on; the others have the next update count from countedTo_.
void HouseSlot::Wake() {
    if (!asleep_) return;
    asleep_ = false;
    alertPulse_.PlayCaughtUp();
    if (enabled()) return;
    catchUp_ = true;
    SetEnabled(true);
}

// The same building one level up. At the top level the cap makes this a plain repeat of Setup.
void HouseSlot::SetupAtNextLevel() {
    Setup(biome, houseTypeIndex, std::min(level + 1, kMaxLevel), generalIndex, isHouse, biomeIndex);
}

// The people gained by the last rise, so it has to be asked after the level went up: with 2 people
// at level 1 and 5 at level 2, reaching level 2 gives 3.
int32_t HouseSlot::NewCitizens() const {
    GameControler* gc = controller.get();
    return gc ? gc->GetPopulationOfHouse(level) - gc->GetPopulationOfHouse(level - 1) : 0;
}

void HouseSlot::CompleteTimer() {
    GameControler* gc = controller.get();
    if (brindle::Node* anim = buildAnimation.get()) {
        Tween::KillAll(*anim);
        // Held by Ref because the plot's scaffolding can be gone by the time the tween ends.
        brindle::Ref<brindle::Node> a(anim);
        Tween::Scale(anim, 0.0f, 0.3f).OnComplete([a] {
            if (brindle::Node* n = a.get()) n->SetActive(false);
        });
    }
    if (auto* p = completeParticles.get()) p->Play();
    duringWork = false;
    MarkAlertChanged();
    HideTimer();
    // From here on level is the new one; the tasks, the icon, the analytics and the walkers below
    // depend on that.
    SetupAtNextLevel();
    UpdateTasks();
    // Moved out and cleared before the call, so it runs once, and a callback that starts another
    // build can store a new one without having it wiped afterwards.
    if (auto cb = std::move(buildCallback)) {
        buildCallback = nullptr;
        cb();
    }
    if (gc) gc->AfterHouseBuild(generalIndex);
    SendIconToCollection();
    AfterLevelRise();
    SpawnHumans(NewCitizens());
    // Read after the steps above, which may themselves have moved the tutorial on.
    State s = TutorialNow(controller.get());
    if (s == State::SpeedUp || s == State::SelectHouse) {
        if (Tutorial* t = TheTutorial(controller.get())) t->OpenTasksInfo();
    }
}

void HouseSlot::AfterLevelRise() {
    // Level 1 is a new building and not an upgrade, so it is neither logged as one nor counted for
    // the tutorial's upgrade step.
    if (level <= 1) return;
    GameControler* gc = controller.get();
    Analytics* a = gc ? gc->analytics.get() : nullptr;
    if (a) a->LogUpgrade(level);
    if (TutorialNow(controller.get()) == State::UpgradeHouse) {
        if (Tutorial* t = TheTutorial(controller.get())) t->StartBuildGardenInfo();
        if (a) a->LogTutorialStep("House Upgrad Done");
        Analytics::SendEvent("Tutorial_9");
    }
}

// Ends the running build at once, for diamonds when premium is true and for a watched ad
// otherwise. The checks come before the first change, so a refusal leaves the timer running and
// the diamonds untouched.
void HouseSlot::FinishNow(bool premium) {
    GameControler* gc = controller.get();
    // A panel can outlive its timer by a frame (the timer ended on its own meanwhile): the
    // level must not rise twice, nor the diamonds be taken for nothing.
    if (!duringWork || !gc) return;
    if (premium && gc->CurrentDiamonds() < cost) {
        Log::Warning(brindle::Format("HouseSlot {0}: {1} diamonds needed to finish, {2} held", generalIndex,
                                     cost, gc->CurrentDiamonds()));
        return;
    }
    sc.Kill();
    ShowBuildAnimation(false);
    HideTimer();
    if (auto* p = completeParticles.get()) p->Play();
    duringWork = false;
    MarkAlertChanged();
    SetupAtNextLevel();
    UpdateTasks();
    SpawnHumans(NewCitizens());
    if (auto cb = std::move(buildCallback)) {
        buildCallback = nullptr;
        cb();
    }
    // Copied before the controller is called, so the amount charged and the amount logged are the
    // same even if cost changes meanwhile.
    const int32_t paid = cost;
    if (premium) gc->PayForBuild(paid, true);
    gc->AfterHouseBuild(generalIndex);
    if (Analytics* a = gc->analytics.get()) {
        if (premium) {
            a->LogSpeedUpDiamonds(paid);
        } else {
            a->LogRewardedAdEvent("houseSpeedUp");
            a->LogSpeedUpVideo();
        }
    }
    AfterLevelRise();
    SendIconToCollection();
}

void HouseSlot::SpeedUp() {
    FinishNow(true);
}
void HouseSlot::Ad() {
    FinishNow(false);
}

// Returns true when the panel was opened, and false without a running timer or a popup manager; in
// those cases the badge is left as it is.
bool HouseSlot::ShowSpeedUpPanel() {
    if (!duringWork) return false;
    GameControler* gc = controller.get();
    PopupManager* popups = gc ? gc->popupManager.get() : nullptr;
    if (!popups) return false;
    // Hidden first: the panel hands the badge back through its close action.
    SetShown(speedUpAlertCanvas, false);
    // The panel's buttons can be pressed after the plot is gone, so the callbacks hold a Ref and
    // check it.
    brindle::Ref<HouseSlot> self(this);
    // The panel counts down from what the plot shows now.
    const int32_t shown = std::clamp(counter + 1, 0, time);
    popups->ShowSpeedUpPanel(
        biome, level, houseTypeIndex,
        [self] {
            if (HouseSlot* h = self.get()) h->SpeedUp();
        },
        [self] {
            if (HouseSlot* h = self.get()) h->Ad();
        },
        [self] {
            if (HouseSlot* h = self.get()) h->ShowSpeedUpAlert();
        },
        cost, shown, time, isHouse);
    return true;
}

void HouseSlot::ShowSpeedUpAlert() {
    // The panel may close after the build has ended, and then the badge must stay hidden.
    if (duringWork) SetShown(speedUpAlertCanvas, true);
}

// ---- resume after a set-up ---------------------------------------------------------------

void HouseSlot::CheckAfterStart() {
    GameControler* gc = controller.get();
    if (!gc) return;
    const auto& starts = gc->gameData.buildingTimes;
    auto start = starts.find(generalIndex);
    // A plot with no stored start has its first record written; it has no timer to resume.
    if (start == starts.end()) {
        gc->SaveHouseDataAtStart(generalIndex);
        return;
    }
    const auto& running = gc->gameData.wasBuildingDuringBreak;
    auto run = running.find(generalIndex);
    // A stored start alone is not enough: without a true flag the build already ended, and
    // resuming would raise the level a second time.
    if (run == running.end() || !run->second) return;
    // A clock set back never makes a timer longer than its own duration.
    const double elapsed = std::max(0.0, brindle::DateTime::Now().SecondsSince(start->second));
    // Measured against the duration this timer started with, so closing and reopening the app
    // never finishes an upgrade early.
    const int32_t total = BuildDuration(true);
    // The whole duration passed while the game was closed, so the build is finished without
    // showing a timer.
    if (elapsed >= static_cast<double>(total)) {
        FinishBuilding();
        return;
    }
    // These fields are handed to PlayBuildAnimation, which uses and clears them, so they must be
    // set before the call below.
    continueWorkAfterQuit = true;
    continueWorkTotal_ = total;
    continueWorkElapsed_ = elapsed;
    // Dropping the fraction of the elapsed time rounds the rest up: 300 in all with 100.7 gone
    // leaves 200. As elapsed is below total here, at least 1 second remains, as in 300 - 299 for
    // 299.9.
    continueWorkTime = total - static_cast<int32_t>(std::trunc(elapsed));
    duringWork = true;
    MarkAlertChanged();
    brindle::Ref<HouseSlot> self(this);
    // The callback gets the building index as it was when the timer resumed, while the plot itself
    // is looked up again through the Ref.
    const int32_t sprite = myBuildingIndex;
    if (isHouse) {
        PlayBuildAnimation([self, sprite] {
            HouseSlot* h = self.get();
            GameControler* g = h ? h->controller.get() : nullptr;
            if (h && g) g->HouseCallback(*h, sprite);
        });
    } else {
        PlayBuildAnimation([self, sprite] {
            HouseSlot* h = self.get();
            GameControler* g = h ? h->controller.get() : nullptr;
            if (h && g) g->AreaCallback(*h, sprite);
        });
    }
}

void HouseSlot::FinishBuilding() {
    GameControler* gc = controller.get();
    if (!gc) return;
    // Cleared first, so that a plot recorded as building does not stay busy when the top-level
    // check below returns early.
    duringWork = false;
    MarkAlertChanged();
    if (auto* p = completeParticles.get()) p->Play();
    gc->AfterHouseBuild(generalIndex);
    HideTimer();
    ShowBuildAnimation(false);
    buildCallback = nullptr;
    // A record that says a finished plot was still building has nothing left to raise.
    if (level >= kMaxLevel) return;
    SetupAtNextLevel();
    UpdateTasks();
    // No callback survives a restart, so the one that matches the plot's type is called directly.
    if (isHouse)
        gc->HouseCallback(*this, myBuildingIndex);
    else
        gc->AreaCallback(*this, myBuildingIndex);
    SendIconToCollection();
    SpawnHumans(NewCitizens());
}

// ---- what a finished level brings ----------------------------------------------------------

void HouseSlot::UpdateTasks() {
    GameControler* gc = controller.get();
    TaskManager* tasks = gc ? gc->taskMgr.get() : nullptr;
    if (!tasks) return;
    // Expects the level already raised. Levels 2 and 3 report twice, once for the house or area
    // and once for the task that accepts either, so a house reaching level 2 moves both
    // upgradeHouse2 and upgradeAnything2.
    switch (level) {
        case 1:
            tasks->UpdateTasks(isHouse ? TaskType::buildHouse : TaskType::buildArea);
            break;
        case 2:
            tasks->UpdateTasks(isHouse ? TaskType::upgradeHouse2 : TaskType::upgradeArea2);
            tasks->UpdateTasks(TaskType::upgradeAnything2);
            break;
        case 3:
            tasks->UpdateTasks(isHouse ? TaskType::upgradeHouse3 : TaskType::upgradeArea3);
            tasks->UpdateTasks(TaskType::upgradeAnything3);
            break;
        default:
            break;
    }
}

void HouseSlot::SendIconToCollection() {
    GameControler* gc = controller.get();
    if (AudioManager* audio = AudioManager::Find()) audio->PlayFinishBuild();
    if (gc && level == 3) {
        if (PlayServices* p = gc->playServices.get()) {
            if (isHouse)
                p->AchievementHouseUpgradedToLevel3();
            else
                p->AchievementGardenUpgradedToLevel3();
        }
    }
    // A biome without a code has no page to add to; the icon still flies.
    if (int32_t code = EncyclopediaBiomeCode(biome); code != 0 && gc) {
        if (Vadezizuzu* v = gc->vadezizuzu.get()) v->AddHouse(code, houseTypeIndex, level, isHouse);
    }
    if (brindle::SpriteRenderer* icon = houseSpriteIcon.get()) {
        brindle::Node* n = &icon->node();
        if (auto* house = houseSpriteRenderer.get()) icon->sprite = house->sprite;
        iconSc_.Kill();
        const brindle::Vec3 home = n->transform().localPosition();
        n->transform().SetLocalScale(0.0f);
        n->SetActive(true);
        brindle::Ref<brindle::Node> ref(n);
        // The icon grows for half a second, then shrinks to nothing during the second it takes to
        // reach the encyclopedia button. Afterwards it is put back at its plot, still at scale 0,
        // ready for the next level.
        iconSc_ = brindle::Sequence::Create(this)
                      .Append(Tween::Scale(n, 0.5f, 0.5f))
                      .Append(Tween::Scale(n, 0.0f, 1.0f))
                      .Join(Tween::Move(n, EncyclopediaPoint(), 1.0f))
                      .AppendCallback([ref, home] {
                          if (brindle::Node* icn = ref.get()) {
                              icn->transform().SetLocalPosition(home);
                              icn->transform().SetLocalScale(0.0f);
                          }
                      });
    }
    if (gc && gc->TutorialFinished() && !gc->VadezizuzuTutorialOpened() && level > 0) {
        if (Tutorial* t = TheTutorial(controller.get())) t->OpenVadezizuzu();
    }
    if (TutorialNow(controller.get()) == State::SpeedUp) {
        if (Tutorial* t = TheTutorial(controller.get())) t->OpenTasksInfoDelayed();
    }
}

// ---- alerts and walkers --------------------------------------------------------------------

void HouseSlot::MarkAlertChanged() {
    // While the plot is queued, further calls add nothing, so a method that marks it directly and
    // again through Setup does not queue it twice. Without a controller the flag stays off, and a
    // later call can still queue it.
    if (alertQueued_) return;
    if (GameControler* gc = controller.get()) {
        alertQueued_ = true;
        gc->QueueAlertCheck(*this);
    }
}

void HouseSlot::SetupAlert(bool active) {
    if (level >= 0 && level <= 2 && static_cast<size_t>(level) < LvlIcons.size()) {
        if (auto* badge = alertLvlimg.get()) badge->sprite = LvlIcons[static_cast<size_t>(level)];
    }
    const bool built = level >= 1;
    brindle::Node* shownAlert = (built ? alertCanvas : alert).get();
    brindle::Node* other = (built ? alert : alertCanvas).get();
    // A plot has one badge for the unbuilt state and one for the built state. The one that no
    // longer fits goes at once, without the closing shrink, so the two do not overlap.
    if (other && other->activeSelf()) {
        Tween::KillAll(*other);
        other->SetActive(false);
    }
    if (!shownAlert) return;
    if (active) {
        // A badge already up keeps its pulse and does not restart from the low scale. One that is
        // still shrinking away also counts as up; the check queued at the end of the shrink gives
        // it another chance.
        if (shownAlert->activeSelf() || duringWork || level == 0) return;
        shownAlert->SetActive(true);
        if (auto* img = upgradeAlertImg.get(); img && upgradeNormalSprite) img->sprite = upgradeNormalSprite;
        const float low = built ? 1.0f : 0.2999f, high = built ? 1.1f : 0.35f;
        alertClose_.Kill();
        shownAlert->transform().SetLocalScale(low);
        alertPulse_ = Tween::Scale(shownAlert, high, 0.5f)
                          .SetEase(brindle::Ease::InOutSine)
                          .SetLoops(-1, brindle::LoopType::Yoyo)
                          .SetOwner(*this);
        // A badge raised in a sleeping section waits with its pulse stopped, and Wake sets it
        // going.
        if (asleep_) alertPulse_.Pause();
    } else if (shownAlert->activeSelf() && !alertClose_.IsActive()) {
        // The pulse has to end first, or two tweens would drive the same scale.
        alertPulse_.Kill();
        brindle::Ref<brindle::Node> ref(shownAlert);
        brindle::Ref<HouseSlot> self(this);
        alertClose_ = Tween::Scale(shownAlert, 0.0f, 0.3f).SetOwner(*this).OnComplete([ref, self] {
            if (brindle::Node* n = ref.get()) n->SetActive(false);
            if (HouseSlot* h = self.get()) h->MarkAlertChanged();
        });
    }
}

void HouseSlot::SpawnHumans(int32_t num) {
    // Refs to walkers already gone are dropped, so the counts below are of living ones.
    std::erase_if(humans, [](const brindle::Ref<brindle::Node>& h) { return !h.alive(); });
    if (human && num > 0 && humans.size() <= 6) {
        // Only the walkers the plot keeps at its level are made.
        const size_t keep = MaxHumans(level);
        // At level 2 with one walker present and 5 asked for, this makes min(5, 3 - 1) = 2. The
        // comparison guards the unsigned subtraction, which would wrap round to a huge number if
        // more walkers were present than the level keeps.
        const size_t make =
            std::min(static_cast<size_t>(num), keep > humans.size() ? keep - humans.size() : 0);
        const Biome* section = node().GetComponentInParent<Biome>();
        for (size_t i = 0; i < make; ++i) {
            brindle::Node* h = human->Instantiate(&node());
            if (!h) break;
            h->transform().SetLocalPosition(
                {brindle::Random::Range(-0.8f, 0.8f), brindle::Random::Range(-0.4f, 0.0f), 0});
            humans.emplace_back(h);
            // A new walker starts awake, so in a sleeping section it is put to sleep like its
            // surroundings.
            if (section && !section->awake())
                if (auto* walker = h->GetComponent<Human>()) walker->Sleep();
        }
    }
    CheckHumans();
}

void HouseSlot::CheckHumans() {
    std::erase_if(humans, [](const brindle::Ref<brindle::Node>& h) { return !h.alive(); });
    const size_t keep = MaxHumans(level);
    // The newest walkers go first, from the back of the list, until the level's number is left.
    while (humans.size() > keep) {
        if (brindle::Node* h = humans.back().get()) brindle::Node::Destroy(h);
        humans.pop_back();
    }
}

void HouseSlot::AfterDestroy() {
    for (auto& h : humans)
        if (brindle::Node* n = h.get()) brindle::Node::Destroy(n);
    humans.clear();
    PlayDestroyAnimation();
    // Chooses the badge by the level as it stands now, so a level change that belongs to the
    // destruction has to be made before this method is called.
    SetupAlert(true);
    MarkAlertChanged();
}

void HouseSlot::PlayDestroyAnimation() {
    if (auto* p = destroyParticles.get()) p->Play();
    if (auto* house = houseSpriteRenderer.get()) {
        brindle::Node* n = &house->node();
        // An earlier punch is ended first, so that two in quick succession do not both drive the
        // scale.
        Tween::KillAll(*n, true);
        Tween::PunchScale(n, {0.15f, -0.15f, 0}, 0.4f, 6, 0.5f).SetOwner(*this);
    }
}
