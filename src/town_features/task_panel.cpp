/*
 * Runs the tasks popup, from its three rows to the payment of their prizes. Setup hands each row
 * its task, UpdateTask passes events to the unfinished rows, and CompleteTask adds a finished
 * row's prize to the one sum in reward. CollectTasks pays that sum and, once the whole set is
 * collected, tries to open the next biome. The tutorial step decides whether the list may open and
 * whether its close buttons are connected, so those connections are made on enabling and dropped
 * on disabling.
 */
#include "town_features/task_panel.h"

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "services/audio_manager.h"
#include "town/bottom_panel.h"
#include "town/game_controler.h"
#include "town/lock.h"
#include "town/panels/localized_text.h"
#include "town/panels/panel_kit.h"
#include "town/top_panel.h"
#include "town_features/single_task_panel.h"
#include "town_features/task_icons.h"
#include "town_features/task_manager.h"

using namespace brindle;
using panel_kit::Colors;
using State = Tutorial::TutorialState;

TaskPanel* TaskPanel::Create(Node* parent) {
    Node* root = UiFactory::CreateNode("TaskPanel", parent, UiPlace::Fill());
    auto* panel = root->AddComponent<TaskPanel>();
    Button* behind =
        UiFactory::CreateButton("tasks.background", root, UiPlace::Fill(), ArtBook::Get("ui/white"));
    // Fully transparent, so the button covers the screen without being seen.
    behind->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    panel->closePanel = behind;

    panel_kit::Window w = panel_kit::CreateWindow("Window", root, {960, 1280}, "TASKS", {0, 40});
    panel->window = w.node;
    panel->closeBtn = panel_kit::CloseButton("tasks.close", w.node);
    // Row centres lie 265 apart and rows are 210 high, which leaves a gap of 55.
    const float rowY[kRows] = {360, 95, -170};
    for (size_t i = 0; i < kRows; ++i) {
        SingleTaskPanel* row = SingleTaskPanel::Create(w.node, static_cast<int32_t>(i),
                                                       UiPlace::At({0.5f, 0.5f}, {0, rowY[i]}, {780, 210}));
        row->panel = panel;
        panel->taskPanels[i] = row;
    }
    Button* collect =
        panel_kit::ActionButton("tasks.collect", w.node, UiPlace::At({0.5f, 0}, {0, 130}, {560, 150}),
                                panel_kit::kGreen, "", "", 50, true);
    Text* label = panel_kit::LabelOf(collect);
    // The label needs this sheet for the <sprite=3> that CompleteTask writes; index 3 is the
    // diamond.
    label->inlineSprites = TaskIcons::InlineSheet();
    panel->collectButton = collect;
    panel->collectNumText = label;
    panel->diamondsParticles = &collect->node();
    panel->nextBiomeParticles = w.node;
    collect->node().SetActive(false);
    root->SetActive(false);
    return panel;
}

void TaskPanel::Start() {
    if (Button* b = collectButton.get())
        collectConnection_ = b->onClick.Connect(*this, [this] { CollectTasks(); });
}

void TaskPanel::SetCollectShown(bool shown) {
    if (Button* b = collectButton.get()) {
        b->node().SetActive(shown);
        b->interactable = shown;
    }
}

void TaskPanel::Setup(const std::array<std::string, kRows>& desc, const std::array<int32_t, kRows>& vals,
                      const std::array<TaskType, kRows>& tps, const std::array<int32_t, kRows>& progress,
                      const std::array<bool, kRows>& collected) {
    descriptions = desc;
    values = vals;
    types = tps;
    SetCollectShown(false);
    // Cleared before the rows are set up: a row that calls CompleteTask on the way adds to this
    // sum, and clearing it afterwards would lose the prize.
    reward = 0;
    // The rows count themselves again below; a set loaded twice must not count twice.
    tasksCompleted = 0;
    for (size_t i = 0; i < kRows; ++i)
        if (SingleTaskPanel* row = taskPanels[i].get())
            row->Setup(desc[i], vals[i], tps[i], progress[i], collected[i], static_cast<int32_t>(i));
}

void TaskPanel::UpdateTask(TaskType type) {
    // Rows are matched by type and not by index, so two rows that wait for the same type both
    // advance on one event. Completed rows are passed over and cannot finish twice.
    for (auto& r : taskPanels)
        if (SingleTaskPanel* row = r.get(); row && row->taskType == type && !row->completed)
            row->UpdateTask();
}

void TaskPanel::UpdateTask(int32_t pop) {
    for (auto& r : taskPanels)
        if (SingleTaskPanel* row = r.get(); row && row->taskType == TaskType::population && !row->completed)
            row->UpdateTask(pop);
}

void TaskPanel::DisplayProgress() {
    for (auto& r : taskPanels)
        if (SingleTaskPanel* row = r.get()) row->DisplayProgress();
}

void TaskPanel::CompleteTask(int32_t prize) {
    // Takes away the tap beside the window while a reward waits; CollectTasks brings it back. The
    // close button in the window is not touched here.
    if (Button* b = closePanel.get()) b->node().SetActive(false);
    // Prizes add up until they are collected: after one of 10 and one of 15 the button offers 25.
    reward += prize;
    LocalizedText::Compose(
        collectNumText.get(),
        {LocalizedText::Key("COLLECT"), LocalizedText::Plain(" " + std::to_string(reward) + "<sprite=3>")});
    tasksCompleted += 1;
    SetCollectShown(true);
    GameControler* gc = Controller();
    if (Node* badge = TasksButtonNotification.get(); badge && gc && gc->TutorialFinished())
        badge->SetActive(true);
    // True from the third finished row on, whether or not the earlier prizes have been collected.
    if (tasksCompleted > 2)
        if (TaskManager* m = manager.get()) m->AllTasksCompleted();
}

void TaskPanel::CollectTasks() {
    // A second tap finds the sum already at zero and pays nothing.
    if (reward <= 0) return;
    SetCollectShown(false);
    if (Node* badge = TasksButtonNotification.get()) badge->SetActive(false);
    // An unfinished row has earned nothing and a collected one has had its prize, so both are left
    // alone.
    for (auto& r : taskPanels)
        if (SingleTaskPanel* row = r.get(); row && row->completed && !row->collected) row->Collect();
    if (Button* b = closePanel.get()) b->node().SetActive(true);
    GameControler* gc = Controller();
    // The sum is copied and set to zero before the diamonds are added, so nothing set off by the
    // payment finds it still waiting. It also has to be cleared before a biome opens, since the
    // next set starts its own sum.
    const int32_t paid = reward;
    reward = 0;
    if (gc) gc->AddDiamonds(paid);
    if (AudioManager* audio = AudioManager::Find()) audio->PlayCollectTask();
    panel_kit::RewardBurst(diamondsParticles.get(), panel_kit::Reward::Diamonds);

    TaskManager* m = manager.get();
    Lock* lock = m ? m->TheLock() : nullptr;
    // Read before UnlockBiom, which may move the tutorial on. The check at the end is meant for
    // the step in which the button was tapped.
    const State state = TutorialState();
    // Opening the biome deals the next stage's tasks, which count themselves afresh. When it
    // cannot open, the collected set stays as it is and a tap on the lock tries again.
    if (gc && m && lock && lock->tasksCompleted > 2 && m->collectedTasks > 2 && gc->UnlockBiom()) {
        if (AudioManager* audio = AudioManager::Find()) audio->PlayUnlockBiome();
        if (Canvas* canvas = node().GetComponentInParent<Canvas>()) {
            const Vec2 from = panel_kit::ScreenCentre(nextBiomeParticles.get());
            panel_kit::FlyIcons(&canvas->node(), "icon/level_star", from, from + Vec2{0, 600}, 10);
        }
        Close();
        if (BottomPanel* b = gc->bottomPanel.get()) b->CloseTab(BottomPanel::Tab::Tasks);
    }
    // In the guide's collecting step the list has no connected close buttons, so it is closed from
    // here once the tutorial has moved on and its stage is stored.
    if (state == State::CollectTask) {
        if (Tutorial* t = TheTutorial()) t->AfterTask();
        if (gc) gc->SaveTutorialStage(3);
        Close();
        if (BottomPanel* b = gc ? gc->bottomPanel.get() : nullptr) b->CloseTab(BottomPanel::Tab::Tasks);
    }
}

void TaskPanel::ShowPanel() {
    const State s = TutorialState();
    // Any other step leaves the list shut without a message, so callers look at isOpen afterwards,
    // as TaskManager::ShowTasks does.
    if (s != State::OpenTasks && s != State::UpgradeHouse && s != State::SelectGarden && s != State::Done)
        return;
    Open();
}

void TaskPanel::Open() {
    if (isOpen()) return;
    Grow(kPopupTime);
    MarkOpen();
    if (GameControler* gc = Controller())
        if (TopPanel* t = gc->topPanel.get()) t->ShowAfterMinigame();
}

void TaskPanel::ConnectClose() {
    if (Button* b = closeBtn.get()) closeConnection_ = b->onClick.Connect(*this, [this] { Close(); });
    if (Button* b = closePanel.get()) backgroundConnection_ = b->onClick.Connect(*this, [this] { Close(); });
}

void TaskPanel::OnEnable() {
    GameControler* gc = Controller();
    if (gc) gc->ShowBlackPanel();
    // OpenTasks counts as well because ShowTasks opens the list first and only then moves the
    // guide on to CollectTask.
    const State s = TutorialState();
    // The guide's collecting step keeps the list open until the task is collected.
    if (s != State::CollectTask && s != State::OpenTasks) ConnectClose();
}

void TaskPanel::OnDisable() {
    TownPanel::OnDisable();
    // Dropped on every hiding, so that the next OnEnable decides afresh from the tutorial step it
    // finds.
    closeConnection_.Disconnect();
    backgroundConnection_.Disconnect();
    GameControler* gc = Controller();
    // Hidden beneath another popup (the bottom menu opening its gift), the town stays with it.
    if (gc && !AnyPopupOpen(this)) gc->processInput = true;
}

void TaskPanel::Update() {
    if (TutorialState() != State::UnlockBiome) return;
    // The guide points at the collect button, which opens the next biome; nothing else closes the list.
    closeConnection_.Disconnect();
    // Repeated each frame of this step, because the list may already have been open, with its
    // buttons connected, when the step began.
    backgroundConnection_.Disconnect();
    // Brings the button back if HideButtonAfterTutorial hid it while a reward was still waiting.
    if (Button* b = collectButton.get(); b && reward > 0 && !b->node().activeSelf()) SetCollectShown(true);
}

void TaskPanel::Close() {
    if (!BeginClose()) return;
    GameControler* gc = Controller();
    if (gc)
        if (BottomPanel* b = gc->bottomPanel.get()) b->CloseTab(BottomPanel::Tab::Tasks);
    ReleaseTown(Input::Restore);
    PlayClick();
    Shrink();
}

void TaskPanel::HideButtonAfterTutorial() {
    // Only the button goes; the reward stays and can still be offered again.
    SetCollectShown(false);
}
