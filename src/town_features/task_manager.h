// The three rotating tasks of the town: dealt per biome set, counted as the player builds,
// collected for diamonds; three collected open the next biome.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"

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
    void ShowTasks();
    int32_t setsDealt() const { return setsDealt_; }
    int32_t loads() const { return loads_; }

private:
    int32_t setsDealt_ = 0;
    int32_t loads_ = 0;
};
