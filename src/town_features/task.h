// One task template: the authored wording, the goal a stage gives it, and the displayable
// description built from the two. Its wording carries the words the translation replaces.
#pragma once

#include <cstdint>
#include <string>

#include "town_features/task_type.h"

class Task {
public:
    std::string description;  // authored, e.g. "BUILD"
    std::string desc;         // built for display, e.g. "BUILD 2 <sprite=14>"
    int32_t num = 0;          // the goal
    TaskType type = TaskType::buildHouse;

    // Sets the goal for a stage (`level` = biomes open) and builds `desc`. A population task's
    // goal is `reqPopulation`, the citizens the next biome asks for; at level 0 or below the
    // goal is left as it was.
    void Setup(int32_t level, int32_t reqPopulation);
    // The displayable description of this template's wording for a type and goal.
    std::string GetDescription(TaskType type, int32_t num) const;

    // The goal a stage gives a task of `type` (not population, which follows the town).
    static int32_t GoalFor(TaskType type, int32_t level);
    // The words of the authored wording that the translation replaces for this type.
    static const char* ReplacedWord(TaskType type);
};
