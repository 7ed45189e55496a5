// What a town task counts, and the names its types go by in the task data and in analytics.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// "Area" is a garden; "premium" a build paid for with a rewarded advert.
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

inline constexpr int32_t kTaskTypeCount = 11;

// The enumeration's own name ("buildHouse"); "unknown" outside it.
const char* TaskTypeName(TaskType type);
// The type of a stored code or of a name; nothing when it is not one of the eleven.
std::optional<TaskType> TaskTypeFromCode(int32_t code);
std::optional<TaskType> TaskTypeFromName(std::string_view name);
