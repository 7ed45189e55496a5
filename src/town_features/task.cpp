/*
 * Turns an authored task wording into a concrete task for a stage. Setup picks the goal, from the
 * required population or from GoalFor, and then builds `desc` from wording and goal. The words
 * written here are the ones SingleTaskPanel later searches for when translating, so both sides
 * have to change together.
 */
#include "town_features/task.h"

#include "platform/engine/random.h"

int32_t Task::GoalFor(TaskType type, int32_t level) {
    const bool house = type == TaskType::buildHouse, area = type == TaskType::buildArea;
    // The first four stages are fixed. In stage 2 area tasks ask for 1 and the rest for 2; in
    // stage 3 house tasks ask for 2 and the rest for 1; in stage 4 area tasks ask for 2 and the
    // rest for 1.
    switch (level) {
        case 1:
            return 1;
        case 2:
            return area ? 1 : 2;
        case 3:
            return house ? 2 : 1;
        case 4:
            return area ? 2 : 1;
        default:
            // Building goals vary a little from stage to stage; the others grow steadily.
            if (house || area) return level - brindle::Random::Range(1, 4);
            // Stage 5 asks for 3 and stage 6 for 4.
            return level - 2;
    }
}

void Task::Setup(int32_t level, int32_t reqPopulation) {
    // Without this check, level 0 would reach the default case of GoalFor and yield a goal of -2
    // for an upgrade task.
    if (level <= 0) return;
    num = type == TaskType::population ? reqPopulation : GoalFor(type, level);
    desc = GetDescription(type, num);
}

// Most types put the goal after the wording, as in "BUILD 2 <sprite=14>"; the total-upgrade types
// put it in front. The added "to lvl" and " OR " are matched letter for letter by the translation.
std::string Task::GetDescription(TaskType t, int32_t n) const {
    const std::string goal = std::to_string(n);
    switch (t) {
        case TaskType::buildHouse:
            return description + " " + goal + " <sprite=14>";
        case TaskType::buildArea:
            return description + " " + goal + " <sprite=13>";
        case TaskType::upgradeHouse2:
            return description + " " + goal + " <sprite=14> to lvl 2 <sprite=1>";
        case TaskType::upgradeHouse3:
            return description + " " + goal + " <sprite=14> to lvl 3 <sprite=0>";
        case TaskType::upgradeArea2:
            return description + " " + goal + " <sprite=13> to lvl 2 <sprite=1>";
        case TaskType::upgradeArea3:
            return description + " " + goal + " <sprite=13> to lvl 3 <sprite=0>";
        case TaskType::population:
            return description + " " + goal + " <sprite=2>";
        case TaskType::upgradeAnything2:
            return goal + " " + description + " <sprite=1>";
        case TaskType::upgradeAnything3:
            return goal + " " + description + " <sprite=0>";
        // A build paid with an advert or with coins: the building's icon, then the advert's
        // and the coin's with the translated "OR" between them.
        case TaskType::buildPremiumHouse:
            return description + " " + goal + " <sprite=14> <sprite=4> OR <sprite=15>";
        case TaskType::buildPremiumArea:
            return description + " " + goal + " <sprite=13> <sprite=4> OR <sprite=15>";
    }
    return description;
}

// Lists authored words only. "OR" and "to lvl" are missing because GetDescription adds them
// itself.
const char* Task::ReplacedWord(TaskType type) {
    switch (type) {
        case TaskType::buildHouse:
        case TaskType::buildArea:
        case TaskType::buildPremiumHouse:
        case TaskType::buildPremiumArea:
            return "BUILD";
        case TaskType::population:
            return "TOTAL";
        case TaskType::upgradeAnything2:
        case TaskType::upgradeAnything3:
            return "TOTAL UPGRADES";
        case TaskType::upgradeHouse2:
        case TaskType::upgradeHouse3:
        case TaskType::upgradeArea2:
        case TaskType::upgradeArea3:
            return "UPGRADE";
    }
    return "";
}
