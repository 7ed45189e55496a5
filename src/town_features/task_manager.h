// The three rotating tasks of the town: dealt per biome set, counted as the player builds,
// collected for diamonds; three collected open the next biome.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"

// What a task counts. "Area" is a garden; "premium" a build paid for with an advert.
enum class TaskType : int32_t {
    buildHouse = 0,
    buildArea = 1,
    upgradeHouse2 = 2,
    upgradeHouse3 = 3,
    upgradeArea2 = 4,
    upgradeArea3 = 5,
    population = 6,
    upgradeAnything2 = 7,
    upgradeAnything3 = 8,
    buildPremiumHouse = 9,
    buildPremiumArea = 10,
};

class TaskManager : public brindle::Component {
public:
    int32_t collectedTasks = 0;
    // A new set of three tasks for this many open biomes.
    void SetupTasks(int32_t biomesUnlocked);
    // Restores the tasks from the record.
    void LoadTasks();
    // Refreshes the progress shown on the lock and the badge.
    void DisplayProgress();
    // Counts the population for the population tasks.
    void UpdateTasks(int32_t population);
    // Counts one happening of that type for the tasks that wait for it.
    void UpdateTasks(TaskType type);
    void ShowTasks();
    int32_t setsDealt() const { return setsDealt_; }
    int32_t loads() const { return loads_; }
    // Every type counted so far, in order (the tasks themselves come with their panel).
    const std::vector<TaskType>& countedTypes() const { return counted_; }

private:
    std::vector<TaskType> counted_;
    int32_t setsDealt_ = 0;
    int32_t loads_ = 0;
};
