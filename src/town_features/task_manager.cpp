/*
 * Deals a stage's three tasks, keeps them in the town's record and passes building events to the
 * task panel. SetupTasks writes a new deal to the record and then runs the same Load that restores
 * a stored set, so both ways of filling the panel end in one path. The descriptions, values,
 * types, progress and collected arrays are parallel: one index means one task, one panel row and
 * one place in the record. The controller, panel and lock are looked up when needed, and each may
 * be absent.
 */
#include "town_features/task_manager.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "town/game_controler.h"
#include "town/lock.h"
#include "town/panels/town_panel.h"
#include "town_features/task_collection.h"
#include "town_features/task_panel.h"
#include "tutorials/tutorial.h"

using brindle::Log;
using State = Tutorial::TutorialState;

void TaskManager::Awake() {
    if (!taskCollection) {
        std::string error;
        taskCollection = TaskCollection::Load(TaskCollection::DefaultPath(), error);
        if (!taskCollection) Log::Error("The town's tasks cannot be dealt: " + error);
    }
    ThePanel();
}

TaskPanel* TaskManager::ThePanel() {
    if (!taskPanel) taskPanel = brindle::FindObjectOfType<TaskPanel>(true);
    TaskPanel* p = taskPanel.get();
    // Gives the panel its way back to this manager, which it needs to report a finished set and to
    // reach the lock. A manager already set is kept.
    if (p && !p->manager) p->manager = this;
    return p;
}

Lock* TaskManager::TheLock() {
    if (!lockPanel)
        if (GameControler* gc = TownPanel::Controller()) lockPanel = gc->lockPanel;
    return lockPanel.get();
}

void TaskManager::SetupTasks(int32_t level) {
    GameControler* gc = TownPanel::Controller();
    // All three counters go to zero before anything can fail. Opening a biome needs more than two
    // on both the lock and collectedTasks, so counts of the previous stage cannot open one when no
    // new set is dealt.
    collectedTasks = 0;
    if (Lock* l = TheLock()) l->tasksCompleted = 0;
    if (TaskPanel* p = ThePanel()) p->tasksCompleted = 0;
    if (!taskCollection) {
        Log::Error("The town has no task templates; no tasks are dealt");
        return;
    }
    tasks = taskCollection->GetTasks(level, gc ? gc->GetReqPopulation() : 0);
    if (tasks.size() < kTasks) {
        Log::Error(brindle::Format("Stage {0} has {1} tasks to deal, not {2}", level, tasks.size(), kTasks));
        return;
    }
    for (size_t i = 0; i < kTasks; ++i) {
        const Task& t = tasks[i];
        descriptions[i] = t.desc;
        values[i] = t.num;
        types[i] = t.type;
        progress[i] = 0;
        collected[i] = false;
        SaveTask(static_cast<int32_t>(i), t.type, t.num, 0, 0);
    }
    // Reads back what was just stored. The false stops a set that still cannot be used from being
    // dealt again, which would send SetupTasks and Load round in circles.
    Load(false);
}

void TaskManager::LoadTasks() {
    Load(true);
}

void TaskManager::Load(bool mayDealAgain) {
    GameControler* gc = TownPanel::Controller();
    if (!gc) return;
    const auto storedTypes = gc->TasksTypes();
    // Each entry holds the goal, the progress and the collected flag, in that order.
    const auto data = gc->taskData();
    // The whole set is checked before any field changes, so an unusable third task does not leave
    // the first two half loaded.
    for (size_t i = 0; i < kTasks; ++i) {
        const auto type = TaskTypeFromCode(storedTypes[i]);
        // A goal of nothing would pay at once and a type that does not exist could never finish:
        // such a set (a damaged record, or one written before tasks were dealt) is dealt anew.
        if (!type || data[i][0] <= 0) {
            if (mayDealAgain) {
                Log::Warning(brindle::Format(
                    "Stored task {0} (type {1}, goal {2}) cannot be used; a new set is dealt for stage {3}",
                    i + 1, storedTypes[i], data[i][0], gc->BiomesUnlocked()));
                SetupTasks(gc->BiomesUnlocked());
            }
            return;
        }
    }
    collectedTasks = 0;
    // The rows count themselves on the lock as they are shown, so a set loaded again counts once.
    Lock* lock = TheLock();
    if (lock) lock->tasksCompleted = 0;
    std::array<int32_t, kTasks> progressShown{};
    for (size_t i = 0; i < kTasks; ++i) {
        types[i] = static_cast<TaskType>(storedTypes[i]);
        values[i] = data[i][0];
        progress[i] = std::max(0, data[i][1]);
        collected[i] = data[i][2] != 0;
        // Wording is not read from the record but rebuilt from type and goal. Without templates or
        // a matching one the row gets an empty text.
        descriptions[i] =
            taskCollection ? taskCollection->GetTaskDesc(types[i], 0, values[i]).value_or("") : "";
        progressShown[i] = progress[i];
        if (collected[i]) collectedTasks += 1;
    }
    if (TaskPanel* p = ThePanel()) p->Setup(descriptions, values, types, progressShown, collected);
    // Comes after the panel's Setup, because the lock was set to zero above and gets its count
    // from the rows.
    if (lock) lock->SetCanUnlockNew();
}

void TaskManager::SaveTask(int32_t index, TaskType taskType, int32_t goal, int32_t prog, int32_t coll) {
    GameControler* gc = TownPanel::Controller();
    if (!gc) return;
    // Skips the write only inside DisplayProgress(false), and only when all five values match the
    // record. At other times the flag is true and the task is stored even if nothing changed.
    if (!storeUnchanged_ && gc->record().HoldsTask(index, static_cast<int32_t>(taskType), goal, prog, coll))
        return;
    gc->SaveTaskTypes(index, static_cast<int32_t>(taskType));
    gc->SaveTaskData(index, goal, prog, coll);
    gc->SaveGame();
}

void TaskManager::ShowTasks() {
    GameControler* gc = TownPanel::Controller();
    TaskPanel* p = ThePanel();
    if (!gc || !p || gc->panelIsActive) return;
    p->ShowPanel();
    // ShowPanel refuses in some tutorial steps. The guide may move on only once the list is really
    // open.
    if (!p->isOpen()) return;
    // The guide's next step is collecting the first task.
    if (Tutorial* t = gc->tutorial.get(); t && t->tutorialState == State::OpenTasks) t->CollectTask();
}

void TaskManager::UpdateTasks(TaskType type) {
    counted_.push_back(type);
    if (TaskPanel* p = ThePanel()) p->UpdateTask(type);
}

void TaskManager::UpdateTasks(int32_t pop) {
    if (TaskPanel* p = ThePanel()) p->UpdateTask(pop);
}

void TaskManager::DisplayProgress(bool storeUnchanged) {
    // The flag holds for this one call, so that SaveTask sees it while the rows show themselves,
    // and then returns to storing everything.
    storeUnchanged_ = storeUnchanged;
    if (TaskPanel* p = ThePanel()) p->DisplayProgress();
    storeUnchanged_ = true;
}

void TaskManager::AllTasksCompleted() {
    GameControler* gc = TownPanel::Controller();
    if (!gc) return;
    // Held at once, not after the wait, so that no other panel takes the town during the 0.9
    // seconds.
    gc->panelIsActive = true;
    StartRoutine(PointAtTasks());
}

brindle::Routine TaskManager::PointAtTasks() {
    co_await brindle::Wait(0.9);
    GameControler* gc = TownPanel::Controller();
    if (!gc) co_return;
    TaskPanel* p = ThePanel();
    Tutorial* t = gc->tutorial.get();
    if (t && t->tutorialState == State::SelectGarden) {
        t->UnlockBiomeInfo();
        // Open is used because it skips ShowPanel's check of the tutorial step. The routine ends
        // here with panelIsActive still set.
        if (p) p->Open();
        co_return;
    }
    // The town was held only so that nothing opened before the tasks could be shown; with no
    // popup or minigame holding it now, it is free again.
    if (!TownPanel::AnyPopupOpen() && !gc->minigameRunning()) gc->panelIsActive = false;
}
