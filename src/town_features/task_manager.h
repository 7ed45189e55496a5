// The three rotating tasks of the town: dealt for each stage of expansion, counted as the
// player builds, stored on every change, collected for diamonds; collecting all three of a
// stage, with the lock counting them completed, opens the next biome.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "town_features/task.h"
#include "town_features/task_type.h"

class Lock;
class TaskCollection;
class TaskPanel;

class TaskManager : public brindle::Component {
public:
    static constexpr size_t kTasks = 3;

    // The task templates; town/tasks.json when not given before the manager wakes.
    std::shared_ptr<const TaskCollection> taskCollection;
    // Found in the town's scene when not given.
    brindle::Ref<TaskPanel> taskPanel;
    brindle::Ref<Lock> lockPanel;
    std::vector<Task> tasks;  // the set dealt last
    std::array<std::string, kTasks> descriptions;
    std::array<int32_t, kTasks> values{}, progress{};
    std::array<bool, kTasks> collected{};
    std::array<TaskType, kTasks> types{};
    int32_t collectedTasks = 0;

    void Awake() override;

    // Deals the stage's three tasks (`level` = biomes open), stores them and shows them.
    void SetupTasks(int32_t level);
    // Restores the three tasks from the record into the panel. A stored set that cannot be
    // used (a type that does not exist, a goal of nothing) is replaced by a new deal.
    void LoadTasks();
    // Opens the task list when no other panel is open.
    void ShowTasks();
    // Counts one happening of that type for the tasks that wait for it.
    void UpdateTasks(TaskType type);
    // The town's population, for the population tasks.
    void UpdateTasks(int32_t pop);
    // Shows the counted progress of every row (and completes the rows that reached their goal).
    // `storeUnchanged` false: a row the record already holds as it is shown is not saved again.
    void DisplayProgress(bool storeUnchanged = true);
    // Writes one task to the record and saves.
    void SaveTask(int32_t index, TaskType taskType, int32_t goal, int32_t progress, int32_t collected);

    TaskPanel* ThePanel();
    Lock* TheLock();
    // Every type counted so far, in order.
    const std::vector<TaskType>& countedTypes() const { return counted_; }

    // All three tasks completed: the town is held for a moment and then pointed at the tasks.
    void AllTasksCompleted();

private:
    void Load(bool mayDealAgain);
    brindle::Routine PointAtTasks();
    std::vector<TaskType> counted_;
    bool storeUnchanged_ = true;
};
