// The town's task templates (town/tasks.json): every type's wording, and the three tasks
// dealt at each stage of expansion (the fifth list serves every stage above four).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "town_features/task.h"

class TaskCollection {
public:
    static constexpr size_t kTasksPerLevel = 3;

    std::vector<Task> allTasks;  // descriptions are looked up here by type
    std::vector<Task> areaTasks, houseTasks, otherTasks;
    std::vector<Task> level1, level2, level3, level4, level5;

    // The tasks of a stage (`level` = biomes open), each set up for it: copies, so two stages,
    // or one template listed twice, never share a goal. Empty for level 0 or below.
    std::vector<Task> GetTasks(int32_t level, int32_t reqPopulation) const;
    // The description of the first template of that type for goal `num`; nothing when no
    // template has the type. `level` plays no part in the wording.
    std::optional<std::string> GetTaskDesc(TaskType taskType, int32_t level, int32_t num) const;
    const std::vector<Task>& LevelList(int32_t level) const;

    // Reads and checks the file: each level list holds exactly three tasks, every type is one of
    // the eleven, every wording holds the words its translation replaces, and every type dealt
    // has a wording in allTasks. On the first problem returns null with `error` naming the file
    // and the field.
    static std::shared_ptr<const TaskCollection> Load(const std::string& path, std::string& error);
    static std::shared_ptr<const TaskCollection> Parse(std::string_view text, const std::string& where,
                                                       std::string& error);
    // town/tasks.json in the assets folder of this build.
    static std::string DefaultPath();
};
