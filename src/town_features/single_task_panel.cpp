/*
 * Runs one task row from its first drawing through counting to collection. Create builds the parts
 * and Setup fills them from given values; UpdateTask puts a new count into `progressTemp`, and
 * DisplayProgress copies it to `progress`, redraws, completes the row at its goal and saves it.
 * Collect then marks the row as taken. `completed` and `collected` together decide the look.
 * Saving goes through `panel` to its manager, so a row without a panel still draws but is not
 * stored.
 */
#include "town_features/single_task_panel.h"

#include <algorithm>

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/text/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "services/analytics.h"
#include "town/dynamic_filled_image.h"
#include "town/game_controler.h"
#include "town/lock.h"
#include "town/panels/panel_kit.h"
#include "town_features/task_icons.h"
#include "town_features/task_manager.h"
#include "town_features/task_panel.h"

using namespace brindle;
using panel_kit::Colors;

// Builds the row with placeholder texts and a hidden tick. `panel` is not set here; assign it
// before Setup if a completed row is to be reported to its owner.
SingleTaskPanel* SingleTaskPanel::Create(Node* parent, int32_t index, const UiPlace& place) {
    Image* back =
        UiFactory::CreateImage("Task" + std::to_string(index + 1), parent, place, ArtBook::Get("ui/card"));
    back->type = ImageType::Sliced;
    Node* n = &back->node();
    auto* row = n->AddComponent<SingleTaskPanel>();
    row->taskIndex = index;
    row->bG = back;
    // Open and collected rows share one card picture, so the tint alone tells them apart.
    row->bGSprites = {ArtBook::Get("ui/card"), ArtBook::Get("ui/card")};
    row->bGColors = {Color::Rgb(0xfff4dc), Color::Rgb(0xd8f0c0)};
    n->transform().SetLocalScale(kRestScale);

    // Sizes follow the height before the resting scale is applied. At a height of 200 the picture
    // is 140 units square, centred 110 units from the left edge.
    const float h = place.size.y;
    Image* pic = panel_kit::Icon(
        "TaskImg", n, UiPlace::At({0, 0.5f}, {h * 0.5f + 10, 0}, {h * 0.7f, h * 0.7f}), "icon/tasks");
    row->taskImg = pic;
    row->extraTaskImg = panel_kit::Icon(
        "ExtraTaskImg", &pic->node(), UiPlace::At({1, 0}, {-8, 14}, {h * 0.32f, h * 0.32f}), "icon/arrow_up");

    Text* txt = panel_kit::Label("TaskTxt", n, UiPlace::Fill(h + 20, h * 0.42f, 200, 14), "", 46, Colors::Ink,
                                 TextAlign::Left);
    txt->bold = true;
    txt->bestFit = true;
    txt->minFontSize = 22;
    txt->wrap = false;
    txt->inlineSprites = TaskIcons::InlineSheet();
    row->taskTxt = txt;

    Node* count = UiFactory::CreateNode("ProgressCount", n, UiPlace::Fill(h + 20, 22, 200, h * 0.62f));
    row->progressCount = count;
    DynamicFilledImage* bar = panel_kit::Bar("ProgressBar", count, UiPlace::Fill(), Color::Rgb(0x7ccf4a));
    row->progressBar = bar;
    // The numbers hang on the bar's parent, beside the filling image and not inside it.
    Node* barNode = bar->node().parent();
    // The count and the goal read as one "3/5" across the middle of the bar.
    Text* num = panel_kit::Label("ProgressNum", barNode, {{0, 0}, {0.5f, 1}, {0, 2}, {0, 0}}, "0", 36,
                                 Colors::Light, TextAlign::Right);
    num->bold = true;
    row->progressNum = num;
    Text* goal = panel_kit::Label("ProgressGoal", barNode, {{0.5f, 0}, {1, 1}, {0, 2}, {0, 0}}, "/1", 36,
                                  Colors::Light, TextAlign::Left);
    goal->bold = true;
    row->progressGoal = goal;

    Image* diamond =
        panel_kit::Icon("RewardIcon", n, UiPlace::At({1, 0.5f}, {-110, 22}, {100, 100}), "icon/diamond");
    row->rewardIcon = diamond;
    Text* reward = panel_kit::Label("RewardTxt", n, UiPlace::At({1, 0.5f}, {-110, -58}, {140, 56}), "2", 44,
                                    Colors::Ink);
    reward->bold = true;
    row->rewardTxt = reward;
    Image* tick = panel_kit::Icon("Check", n, UiPlace::At({1, 0.5f}, {-46, -40}, {86, 86}), "icon/check");
    tick->node().SetActive(false);
    row->check = tick;
    return row;
}

// Swaps the English words that belong to the task type for their translations and leaves the goal
// and sprite tags alone. For a house task, "BUILD 2 <sprite=14>" changes only at "BUILD". The
// match is exact, so the words here have to stay in step with those Task puts into its
// descriptions.
std::string SingleTaskPanel::Translate(const std::string& text, TaskType type) {
    auto& loc = Localization::Instance();
    switch (type) {
        case TaskType::buildHouse:
        case TaskType::buildArea:
            return ReplaceAll(text, "BUILD", loc.Get("BUILD"));
        case TaskType::buildPremiumHouse:
        case TaskType::buildPremiumArea:
            // " OR " with its spaces, so a word that merely holds the letters is left alone.
            return ReplaceAll(ReplaceAll(text, " OR ", " " + loc.Get("OR") + " "), "BUILD", loc.Get("BUILD"));
        case TaskType::population:
            return ReplaceAll(text, "TOTAL", loc.Get("TOTAL"));
        case TaskType::upgradeAnything2:
        case TaskType::upgradeAnything3:
            return ReplaceAll(text, "TOTAL UPGRADES", loc.Get("TOTAL UPGRADES"));
        case TaskType::upgradeHouse2:
        case TaskType::upgradeHouse3:
        case TaskType::upgradeArea2:
        case TaskType::upgradeArea3:
            // The words searched for differ from the keys looked up: "UPGRADE" is replaced by the
            // entry for "UPGRADES", and "to lvl" by the entry for "To lvl".
            return ReplaceAll(ReplaceAll(text, "UPGRADE", loc.Get("UPGRADES")), "to lvl", loc.Get("To lvl"));
    }
    return text;
}

void SingleTaskPanel::TranslateTasks(TaskType type) {
    // Translation starts from the untouched `description` each time. Starting from
    // `translatedText` would fail after a language change, as the English words are already gone
    // from it.
    translatedText = Translate(description, type);
    if (Text* t = taskTxt.get()) t->SetText(translatedText);
}

void SingleTaskPanel::ShowBackground() {
    const size_t i = collected ? 1 : 0;
    if (Image* b = bG.get()) {
        b->sprite = bGSprites[i];
        b->color = bGColors[i];
    }
}

void SingleTaskPanel::ShowCount() {
    if (Text* t = progressNum.get()) t->SetText(std::to_string(progress));
}

void SingleTaskPanel::Setup(const std::string& desc, int32_t num, TaskType type, int32_t prog, bool coll,
                            int32_t index) {
    // The row may have been collected in an earlier use, which hid its reward, so the reward is
    // shown again before the new state is applied.
    if (Image* i = rewardIcon.get()) i->node().SetActive(true);
    if (Text* t = rewardTxt.get()) t->node().SetActive(true);
    taskIndex = index;
    taskType = type;
    // A negative stored count is taken as zero. Both counters start equal, so the next UpdateTask
    // continues from the stored value.
    progress = progressTemp = std::max(0, prog);
    description = desc;
    goal = num;
    collected = coll;
    ShowBackground();
    if (Text* t = progressGoal.get()) t->SetText("/" + std::to_string(goal));
    if (Node* c = progressCount.get()) c->SetActive(true);
    if (Image* i = taskImg.get()) {
        const std::string picture = TaskIcons::PictureFor(type);
        i->sprite = ArtBook::Get(picture);
        // Flat icons fill their box where buildings leave a margin; they are drawn a little smaller.
        i->node().transform().SetLocalScale(StartsWith(picture, "icon/") ? 0.75f : 1.0f);
    }
    if (Image* i = extraTaskImg.get()) {
        const std::string badge = TaskIcons::BadgeFor(type);
        i->node().SetActive(!badge.empty());
        if (!badge.empty()) i->sprite = ArtBook::Get(badge);
    }
    if (collected) {
        if (Image* i = rewardIcon.get()) i->node().SetActive(false);
        if (Text* t = rewardTxt.get()) t->node().SetActive(false);
        if (Node* c = progressCount.get()) c->SetActive(false);
    }
    GameControler* gc = TownPanel::Controller();
    // A population row ignores the stored count when the town can be asked. This has to come
    // before the fill and the completion test, which both use `progress`.
    if (type == TaskType::population && gc) progress = progressTemp = populationNum = gc->Population();
    ShowCount();
    prize = kPrize;
    if (Text* t = rewardTxt.get()) t->SetText(std::to_string(prize));
    // Three of five fills 0.6 of the bar, and seven of five is held at 1. A goal of zero or less
    // gives a full bar and avoids the division.
    progressFiller =
        goal > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(goal), 0.0f, 1.0f) : 1;
    if (DynamicFilledImage* b = progressBar.get()) b->SetFill(progressFiller);
    // The test uses the raw count and not the clamped fill, so a goal of zero makes the row
    // complete at once.
    completed = progress >= goal;
    if (Image* c = check.get()) c->node().SetActive(completed);
    TaskPanel* owner = panel.get();
    TaskManager* manager = owner ? owner->manager.get() : nullptr;
    if (completed)
        if (Lock* l = manager ? manager->TheLock() : nullptr) l->TaskComplete();
    TranslateTasks(type);
    // A completed row whose reward is still waiting is announced to the owner with its prize. One
    // already collected just raises the completed count, so its prize is not passed on a second
    // time.
    if (completed && owner) {
        if (!collected)
            owner->CompleteTask(prize);
        else
            owner->tasksCompleted += 1;
    }
    RefreshLook();
}

void SingleTaskPanel::UpdateTask() {
    // A completed row no longer counts, so further events neither raise its number nor save it
    // again.
    if (completed) return;
    progressTemp += 1;
    DisplayProgress();
}

void SingleTaskPanel::UpdateTask(int32_t pop) {
    if (completed || taskType != TaskType::population) return;
    // The population is a total and not a step, so it replaces the count and may also lower it
    // while the row is open.
    progressTemp = populationNum = pop;
    DisplayProgress();
}

void SingleTaskPanel::DisplayProgress() {
    TaskPanel* owner = panel.get();
    TaskManager* manager = owner ? owner->manager.get() : nullptr;
    if (!completed) {
        progress = progressTemp;
        progressFiller =
            goal > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(goal), 0.0f, 1.0f) : 1;
        if (DynamicFilledImage* b = progressBar.get()) b->SetFill(progressFiller);
        ShowCount();
        if (progress >= goal) {
            // The flag is set before anyone is told, so a call that comes back into
            // DisplayProgress from these notices cannot complete the row twice.
            completed = true;
            if (Lock* l = manager ? manager->TheLock() : nullptr) l->TaskComplete();
            if (owner) owner->CompleteTask(prize);
            GameControler* gc = TownPanel::Controller();
            if (Analytics* a = gc ? gc->analytics.get() : nullptr)
                a->LogQuestFinished(TaskTypeName(taskType));
            if (Image* c = check.get()) c->node().SetActive(true);
            RefreshLook();
        }
    }
    // Each counted step is stored, including the one that completes the row. The final 0 marks the
    // reward as not yet taken; Collect stores 1.
    if (!collected && manager) manager->SaveTask(taskIndex, taskType, goal, progress, 0);
}

// Marks the row as taken and stores it; a second call does nothing. Only `collected` is tested, so
// it is up to the caller to collect just completed rows.
void SingleTaskPanel::Collect() {
    if (collected) return;
    if (Image* i = rewardIcon.get()) i->node().SetActive(false);
    if (Text* t = rewardTxt.get()) t->node().SetActive(false);
    TaskPanel* owner = panel.get();
    TaskManager* manager = owner ? owner->manager.get() : nullptr;
    if (manager) manager->collectedTasks += 1;
    // The flag has to change before ShowBackground and RefreshLook, which read it to pick the
    // collected card and to end the pulse.
    collected = true;
    ShowBackground();
    if (manager) manager->SaveTask(taskIndex, taskType, goal, progress, 1);
    if (Node* c = progressCount.get()) c->SetActive(false);
    RefreshLook();
}

void SingleTaskPanel::RefreshLook() {
    // Stopping the pulse and restoring the scale first lets each new pulse start from rest and not
    // from wherever the last one was.
    pulse_.Kill();
    Node* n = &node();
    n->transform().SetLocalScale(kRestScale);
    // An inactive row gets no tween; OnEnable calls this again once the row is visible.
    if (!completed || collected || !node().activeInHierarchy()) return;
    pulse_ = Tween::Scale(n, kPulseScale, kPulseTime)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetOwner(*this);
}

void SingleTaskPanel::OnEnable() {
    // The row does not listen for language changes while disabled, so the text is translated
    // afresh before it connects again.
    TranslateTasks(taskType);
    languageConnection_ = Localization::Instance().languageChanged.Connect(
        *this, [this](const std::string&) { TranslateTasks(taskType); });
    RefreshLook();
}

void SingleTaskPanel::OnDisable() {
    languageConnection_.Disconnect();
    pulse_.Kill();
    // The pulse may have been stopped halfway, so the resting scale is put back by hand.
    node().transform().SetLocalScale(kRestScale);
}
