#include "tutorials/tutorial.h"

#include <cmath>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/sdk/consent_dialog.h"
#include "platform/sdk/sdk_system.h"
#include "platform/text/localization.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/utf8.h"
#include "services/analytics.h"
#include "services/analytics_events.h"
#include "services/audio_manager.h"
#include "services/play_services.h"
#include "town/biome.h"
#include "town/bottom_panel.h"
#include "town/game_controler.h"
#include "town/house_slot.h"
#include "town/localize_city_name.h"
#include "town/rank_panel.h"
#include "town_features/task_manager.h"
#include "town_features/task_panel.h"
#include "tutorials/dynamic_tutorial_text.h"

using brindle::Node;
using brindle::Tween;
using brindle::Vec2;
using State = Tutorial::TutorialState;

namespace {

// Directions the hands point in, degrees counter-clockwise from straight up.
constexpr float kUpLeft = 60;            // at a plot, from below on its right
constexpr float kUpRight = -55;          // at a popup's button, from below on its left
constexpr float kLeft = 77.42f;          // at the task list's collect button, from its right
constexpr float kAfterTask = -57;        // back at the first plot after the task
constexpr float kGardenPlot = -18.754f;  // at the second plot and the garden offer
constexpr float kDown = 180;             // at a tab of the bottom bar, from above
constexpr float kAfterGame = -45;        // the hint on a house once the tutorial is over
constexpr float kAtTopBar = 30;          // at a button of the top bar, from below on its right

void PlayClick() {
    if (AudioManager* a = AudioManager::Find()) a->PlayClick();
}

// Without the blanks at either end (the ideographic space of Chinese and Japanese too).
std::string Trimmed(const std::string& s) {
    size_t begin = s.size(), end = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t at = i;
        if (!brindle::utf8::IsSpace(brindle::utf8::Next(s, i))) {
            begin = std::min(begin, at);
            end = i;
        }
    }
    return begin < end ? s.substr(begin, end - begin) : std::string();
}

bool SdkDialogShowing() {
    brindle::SdkSystem* sdk = brindle::SdkSystem::Find();
    return sdk && sdk->consentDialog().IsShowing();
}

brindle::Button* VisibleButton(const std::string& id) {
    brindle::Button* found = nullptr;
    // The one enabled last wins, as the driver finds buttons.
    for (brindle::Button* b : brindle::Button::ActiveButtons())
        if (b->id == id && b->IsVisible()) found = b;
    return found;
}

}  // namespace

// ---- plumbing ------------------------------------------------------------------------------

GameControler* Tutorial::Controller() const {
    return controller.get();
}

void Tutorial::Start() {
    Ready();
}

// The set-up runs before the first step, whichever comes first: the town starts the tutorial
// from its own Start, which may run before this component's.
void Tutorial::Ready() {
    if (ready_) return;
    ready_ = true;
    HideHands();
    if (Node* b = bubble.get()) {
        b->SetActive(true);
        b->transform().SetLocalScale(0.0f);
    }
    if (brindle::InputField* in = nameInput.get()) {
        in->characterLimit = kNameLength;
        inputConnection_ = in->onValueChanged.Connect(*this, [this](const std::string& v) { CheckInput(v); });
    }
    if (brindle::Button* b = nextButton.get())
        nextConnection_ = b->onClick.Connect(*this, [this] { PressNext(); });
    clicked = false;
    if (Node* g = girl.get()) {
        girlDownPosition = g->transform().localPosition().y;
        girlUpPosition = girlDownPosition + kGirlRise;
        g->SetActive(false);
    }
    if (Node* p = nameCityPanel.get()) p->SetActive(false);
    HideNext();
    nextButtonActive = false;
    SwingArm();
}

// The guide waves whenever she is on screen.
void Tutorial::SwingArm() {
    Node* arm = girlsArm.get();
    if (!arm) return;
    arm->transform().SetLocalRotation(-5);
    Tween::To(
        *arm, [arm] { return arm->transform().localRotation(); },
        [arm](float v) { arm->transform().SetLocalRotation(v); }, 5.0f, 1.0f)
        .SetEase(brindle::Ease::InOutSine)
        .SetLoops(-1, brindle::LoopType::Yoyo)
        .SetOwner(*this);
}

void Tutorial::Begin(const char* step) {
    Ready();
    ++serial_;
    lastStep_ = step;
}

void Tutorial::Enter(State state) {
    tutorialState = state;
    ApplyLocks();
}

void Tutorial::LogStep(const char* name) const {
    if (GameControler* gc = Controller())
        if (Analytics* a = gc->analytics.get()) a->LogTutorialStep(name);
}

void Tutorial::Event(const char* name) {
    Analytics::SendEvent(name);
}

void Tutorial::Checkpoint(int32_t stage) {
    if (GameControler* gc = Controller()) gc->SaveTutorialStage(stage);
}

void Tutorial::After(float seconds, std::function<void()> fn) {
    StartRoutine(Delayed(serial_, seconds, std::move(fn)));
}

void Tutorial::ReportAfter(float seconds, const char* step, const char* event) {
    StartRoutine(Delayed(0, seconds, [this, step, event] {
        LogStep(step);
        Event(event);
    }));
}

// Serial 0 runs whatever happened meanwhile.
brindle::Routine Tutorial::Delayed(uint64_t serial, float seconds, std::function<void()> fn) {
    co_await brindle::Wait(seconds);
    if (serial == 0 || serial == serial_) fn();
}

// ---- the guide, the bubble, the next button ------------------------------------------------

void Tutorial::GirlShown() {
    if (Node* g = girl.get()) g->SetActive(true);
}

void Tutorial::StopGirl() {
    if (Node* g = girl.get()) {
        Tween::KillAll(*g);
        g->transform().SetLocalRotation(0);
    }
}

void Tutorial::GirlUp(float seconds) {
    Node* g = girl.get();
    if (!g) return;
    StopGirl();
    g->SetActive(true);
    Tween::LocalMoveY(g, girlUpPosition, seconds).SetOwner(*this);
}

void Tutorial::GirlDown(float seconds, bool hide) {
    Node* g = girl.get();
    if (!g) return;
    StopGirl();
    Tween t = Tween::LocalMoveY(g, girlDownPosition, seconds).SetEase(brindle::Ease::InQuad).SetOwner(*this);
    if (hide)
        t.OnComplete([g = brindle::Ref<Node>(g)] {
            if (Node* n = g.get()) n->SetActive(false);
        });
}

void Tutorial::GirlDownNow() {
    Node* g = girl.get();
    if (!g) return;
    StopGirl();
    Vec2 p = g->transform().localPosition().xy();
    g->transform().SetLocalPosition({p.x, girlDownPosition, 0});
    g->SetActive(false);
}

void Tutorial::Hop() {
    Node* g = girl.get();
    if (!g) return;
    StopGirl();
    g->SetActive(true);
    // From wherever she is on her way up, a little jump that lands her at the top.
    brindle::Sequence::Create(this)
        .Append(Tween::LocalMoveY(g, girlUpPosition + 20, 0.1f))
        .Append(Tween::LocalMoveY(g, girlUpPosition, 0.1f));
}

void Tutorial::BubbleShown() {
    Node* b = bubble.get();
    if (!b) return;
    bubbleGrow_.Kill();
    b->SetActive(true);
    b->transform().SetLocalScale(1.0f);
}

void Tutorial::BubbleHidden() {
    bubbleGrow_.Kill();
    if (Node* b = bubble.get()) b->SetActive(false);
    HideNext();
}

void Tutorial::BubbleGrow() {
    Node* b = bubble.get();
    if (!b) return;
    bubbleGrow_.Kill();
    b->SetActive(true);
    b->transform().SetLocalScale(0.0f);
    Say(std::string());
    bubbleGrow_ = Tween::Scale(b, 1.0f, 0.5f).SetEase(brindle::Ease::OutBack).SetOwner(*this);
}

void Tutorial::Say(State state) {
    Say(ShowDialog(state));
}

void Tutorial::Say(const std::string& text) {
    if (DynamicTutorialText* d = dynamicTutorialText.get()) {
        if (text.empty()) {
            d->Stop();
            if (brindle::Text* t = dialog.get()) t->SetText("");
        } else {
            d->Setup(text);
        }
    }
    // Words are never typed into a bubble shrunk to nothing: one that is not growing comes up.
    Node* b = bubble.get();
    if (!text.empty() && b && b->activeSelf() && !bubbleGrow_.IsActive() &&
        b->transform().localScale().x < 0.99f)
        b->transform().SetLocalScale(1.0f);
}

void Tutorial::ShowNext(std::function<void()> action) {
    nextAction_ = std::move(action);
    if (brindle::Button* b = nextButton.get()) b->node().SetActive(true);
}

void Tutorial::HideNext() {
    nextAction_ = nullptr;
    if (brindle::Button* b = nextButton.get()) b->node().SetActive(false);
    if (PointingHand* h = nextButtonHand.get()) h->Hide();
}

bool Tutorial::nextShown() const {
    const brindle::Button* b = nextButton.get();
    return nextAction_ && b && b->IsVisible();
}

void Tutorial::PressNext() {
    // The action is taken before it runs: a second press of the same moment does nothing.
    std::function<void()> action = std::move(nextAction_);
    nextAction_ = nullptr;
    if (action) action();
}

void Tutorial::HideHands() {
    for (PointingHand* h : {hand.get(), handRank.get(), handOnHouse.get(), nextButtonHand.get(),
                            questHand.get(), vadezizuzuHand.get(), speedUpHand.get(), speedUpGardenHand.get(),
                            rankHand.get(), vadezizuzuCloseHand.get()})
        if (h) h->Hide();
    handIsShowing = false;
}

// The tabs are locked while the tutorial runs: the tasks tab until the tutorial leads to it,
// the others until the end.
void Tutorial::ApplyLocks() {
    const int s = static_cast<int>(tutorialState);
    if (s == locksFor_) return;
    locksFor_ = s;
    const bool over = locksRemoved_ || tutorialState == State::Done || tutorialState == State::Vadezizuzu ||
                      tutorialState == State::AfterVadezizuzu;
    const bool tasksOpen = over || s >= static_cast<int>(State::OpenTasks);
    auto lock = [](const brindle::Ref<Node>& l, bool locked) {
        Node* n = l.get();
        if (!n) return;
        n->SetActive(locked);
        // The padlock sits on its tab: the tab looks and behaves as not pressable.
        if (Node* tab = n->parent())
            if (auto* b = tab->GetComponent<brindle::Button>()) b->interactable = !locked;
    };
    lock(vadezizuzuLock, !over);
    lock(questsLock, !tasksOpen);
    lock(townLock, !over);
    lock(shopLock, !over);
}

void Tutorial::LateUpdate() {
    // Tests and older records may set the state directly; the locks follow it.
    ApplyLocks();
    // The garden step: an offer that closes without a garden (it was too dear) leaves the
    // player at the plot again, and the guide says to tap it; the offer made again brings her
    // words about it back.
    if (tutorialState == State::SelectGarden && !gardenBuildWindowClosed) {
        const bool open = VisibleButton("build.gardens") != nullptr;
        if (open != gardenOfferShown_) {
            gardenOfferShown_ = open;
            Say(open ? State::SelectGarden : State::StartBuildGarden);
        }
    }
}

// ---- targets -----------------------------------------------------------------------------

namespace {
// Where plot `generalIndex` of the town stands on screen, while it can be seen.
std::optional<Vec2> PlotOnScreen(GameControler* gc, int32_t generalIndex) {
    if (!gc || gc->panelIsActive || gc->minigameRunning()) return std::nullopt;
    const size_t biome = static_cast<size_t>(generalIndex / 8), slot = static_cast<size_t>(generalIndex % 8);
    if (biome >= gc->biomes.size() || !gc->biomes[biome]) return std::nullopt;
    const auto& houses = gc->biomes[biome]->houses;
    HouseSlot* h = slot < houses.size() ? houses[slot].get() : nullptr;
    brindle::Camera* cam = brindle::Camera::main();
    if (!h || !cam || !h->node().activeInHierarchy()) return std::nullopt;
    Vec2 world = h->transform().position().xy();
    if (auto* col = h->GetComponent<brindle::Collider2D>(); col && col->bounds().valid)
        world = col->bounds().center();
    const Vec2 screen = cam->WorldToScreenPoint({world.x, world.y, 0}).xy();
    const float w = static_cast<float>(brindle::Screen::width()),
                hgt = static_cast<float>(brindle::Screen::height());
    if (screen.x < 0 || screen.y < 0 || screen.x > w || screen.y > hgt) return std::nullopt;
    return screen;
}
}  // namespace

PointingHand::Target Tutorial::AtPlot(int32_t generalIndex) const {
    return [generalIndex, town = controller]() { return PlotOnScreen(town.get(), generalIndex); };
}

PointingHand::Target Tutorial::AtFirstEmptyPlot() const {
    return [town = controller]() -> std::optional<Vec2> {
        GameControler* gc = town.get();
        if (!gc || gc->biomes.empty() || !gc->biomes[0]) return std::nullopt;
        const auto& houses = gc->biomes[0]->houses;
        for (size_t i = 0; i < houses.size(); ++i)
            if (HouseSlot* h = houses[i].get(); h && h->level <= 0 && !h->duringWork)
                return PlotOnScreen(gc, static_cast<int32_t>(i));
        return std::nullopt;
    };
}

// A tab of the bottom bar: not while the guide stands over it either.
PointingHand::Target Tutorial::AtTab(std::string id) const {
    PointingHand::Target tab = AtButton(std::move(id), true, {0.5f, 0.85f});
    return [tab, guide = girl]() -> std::optional<Vec2> {
        std::optional<Vec2> p = tab();
        const Node* g = guide.get();
        auto* rt = g && p && g->activeInHierarchy() ? g->GetComponent<brindle::RectTransform>() : nullptr;
        if (rt) {
            const auto c = rt->GetScreenCorners();
            if (p->x >= c[0].x && p->x <= c[2].x && p->y >= c[0].y && p->y <= c[2].y) return std::nullopt;
        }
        return p;
    };
}

PointingHand::Target Tutorial::AtButton(std::string id, bool onBar, Vec2 at) const {
    return [id = std::move(id), onBar, at, town = controller]() -> std::optional<Vec2> {
        if (onBar) {
            // The bars lie under the popups: a hand there would point at a covered button.
            GameControler* gc = town.get();
            if (!gc || gc->panelIsActive || gc->minigameRunning()) return std::nullopt;
        }
        brindle::Button* b = VisibleButton(id);
        auto* rt = b ? b->GetComponent<brindle::RectTransform>() : nullptr;
        if (!rt) return std::nullopt;
        const auto c = rt->GetScreenCorners();  // bottom-left, top-left, top-right, bottom-right
        return c[0] + (c[3] - c[0]) * at.x + (c[1] - c[0]) * at.y;
    };
}

// ---- dialogs -----------------------------------------------------------------------------

const char* Tutorial::DialogKey(State state) {
    switch (state) {
        case State::Start:
            return "TUTORIAL 1";
        case State::StartBuildHouse:
            return "TUTORIAL 2";
        case State::SelectHouse:
            return "TUTORIAL 3";
        case State::SpeedUp:
            return "TUTORIAL 4";
        case State::OpenTasks:
            return "TUTORIAL 5";
        case State::CollectTask:
            return "TUTORIAL 6";
        case State::AfterTask:
            return "TUTORIAL 7";
        case State::StartBuildGarden:
            return "TUTORIAL 8";
        case State::SelectGarden:
            return "TUTORIAL 9";
        case State::UnlockBiome:
            return "TUTORIAL 10";
        case State::NameCity:
            return "TUTORIAL 11";
        case State::RankPanel:
            return "TUTORIAL 12";
        case State::Ending:
            return "TUTORIAL 16";
        case State::DailyRewardOpen:
            return "TUTORIAL 13";
        case State::DailyReward:
            return "TUTORIAL 14";
        case State::DailyRewardAfter:
            return "TUTORIAL 15";
        case State::Vadezizuzu:
            return "TUTORIAL 17";
        case State::AfterVadezizuzu:
            return "TUTORIAL 18";
        case State::UpgradeHouse:
        case State::Done:
            return nullptr;
    }
    return nullptr;
}

std::string Tutorial::ShowDialog(State state) const {
    const char* key = DialogKey(state);
    if (!key) return "";
    std::string text = brindle::Localization::Instance().Get(key);
    if (state == State::RankPanel || state == State::Ending) {
        // The name is the player's own typing: it is shown as written, never read as tags.
        text = brindle::ReplaceAll(text, "AAA", LocalizeCityName(cityname, brindle::Localization::kEnglish));
    }
    return text;
}

std::string Tutorial::GetCityName() {
    static const char* const kNames[] = {"SunnyVille", "Iris Creek", "Rose Haven"};
    return kNames[brindle::Random::Range(0, 3)];
}

const char* Tutorial::NewRankKey(int draw) {
    switch (draw) {
        case 1:
            return "NEW RANK 1";
        case 3:
            return "NEW RANK 3";
        case 5:
            return "NEW RANK 5";
        default:
            return "NEW RANK 4";  // 2 and 4: the message has no key of its own for 2
    }
}

std::string Tutorial::NewRankText() const {
    return brindle::Localization::Instance().Get(NewRankKey(brindle::Random::Range(1, 6)));
}

// ---- the steps ---------------------------------------------------------------------------

void Tutorial::StartTutorial() {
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
    StartRoutine(Greeting(serial_));
}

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
    co_await brindle::Wait(0.9);
    if (serial != serial_) co_return;
    BubbleGrow();
    Say(State::Start);
    After(4.0f, [this] {
        if (PointingHand* h = nextButtonHand.get(); h && nextShown())
            h->Show(AtButton("tutorial.next"), kUpLeft);
    });
}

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
    if (tutorialState == State::OpenTasks) return;
    // The house's icon reaches the collection as the house is finished, before the finished
    // house itself reports: the speed-up is recorded here then, once.
    if ((tutorialState == State::SpeedUp || tutorialState == State::SelectHouse) && !speedUpReported_) {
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
    Event("Tutorial_8");
    // While the upgrade is built the hand shows the house, to finish it sooner.
    if (PointingHand* h = speedUpHand.get()) h->Show(AtPlot(0), kUpLeft);
    if (PointingHand* h = hand.get()) h->Hide();
    GirlDown();
    BubbleHidden();
    Checkpoint(4);
}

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
    if (PointingHand* h = speedUpGardenHand.get()) h->Show(AtPlot(1), kUpLeft);
}

void Tutorial::UnlockBiomeInfo() {
    Begin("UnlockBiomeInfo");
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
    if (tutorialState != State::SelectGarden && tutorialState != State::UnlockBiome) return;
    AfterUnlockBiome();
    if (GameControler* gc = Controller()) gc->SaveTutorialStage(6);
}

// The naming panel waits for a popup that is still open (the level-up panel, whose closing
// leads to the naming itself) rather than opening over it.
brindle::Routine Tutorial::NameCityWhenFree(uint64_t serial) {
    co_await brindle::Wait(1.5);
    co_await brindle::Until([this] {
        GameControler* gc = Controller();
        return !gc || (!gc->panelIsActive && !gc->minigameRunning());
    });
    if (serial == serial_) NameCity();
}

void Tutorial::NameCity() {
    if (tutorialState == State::NameCity) return;
    Begin("NameCity");
    Enter(State::NameCity);
    HideNext();
    GameControler* gc = Controller();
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
            if (GameControler* c = Controller()) c->SaveCityName(name);
            ClosePopUp();
            PlayClick();
            LogStep("City Named");
        });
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
        if (GameControler* gc = Controller()) gc->DailyReward(brindle::DateTime::Now());
        BeforeDailyReward();
        PlayClick();
    });
    GirlUp();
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
        if (!clicked) ShowFingerAfterTutorial();
    });
}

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
    locksFor_ = -1;
    ApplyLocks();
}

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
