/*
 * Converts task types to and from their stored codes and their names. Every lookup relies on
 * kNames standing in the order of the enumeration's values, so a type added there needs its name
 * at the same place here and a higher kTaskTypeCount.
 */
#include "town_features/task_type.h"

namespace {
constexpr const char* kNames[kTaskTypeCount] = {"buildHouse",        "buildArea",        "upgradeHouse2",
                                                "upgradeHouse3",     "upgradeArea2",     "upgradeArea3",
                                                "population",        "upgradeAnything2", "upgradeAnything3",
                                                "buildPremiumHouse", "buildPremiumArea"};
}

const char* TaskTypeName(TaskType type) {
    const auto code = static_cast<int32_t>(type);
    return code >= 0 && code < kTaskTypeCount ? kNames[code] : "unknown";
}

std::optional<TaskType> TaskTypeFromCode(int32_t code) {
    // Checked before the cast, which would accept any number and yield a type no switch handles.
    if (code < 0 || code >= kTaskTypeCount) return std::nullopt;
    return static_cast<TaskType>(code);
}

std::optional<TaskType> TaskTypeFromName(std::string_view name) {
    for (int32_t i = 0; i < kTaskTypeCount; ++i)
        if (name == kNames[i]) return static_cast<TaskType>(i);
    return std::nullopt;
}
