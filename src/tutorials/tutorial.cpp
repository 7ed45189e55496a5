#include "tutorials/tutorial.h"
#include "tutorials/tutorial_shared.h"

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
