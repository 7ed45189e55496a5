// The fifteen achievement ids the game-services platform issued for the town. They are
// settings (assets/town/settings.json, "achievements"), never written into the code.
#pragma once

#include <map>
#include <string>
#include <vector>

struct AchievementIds {
    std::string achievement_vadezizuzu_filled;
    std::string achievement_first_house_build;
    std::string achievement_first_garden_build;
    std::string achievement_house_upgraded_to_level_3;
    std::string achievement_garden_upgraded_to_level_3;
    std::string achievement_summer_biome_unlocked;
    std::string achievement_winter_biome_unlocked;
    std::string achievement_desert_biome_unlocked;
    std::string achievement_floating_biome_unlocked;
    std::string achievement_population_10;
    std::string achievement_population_50;
    std::string achievement_population_100;
    std::string achievement_population_200;
    std::string achievement_population_1000;
    std::string achievement_top_mega_cities_ranking_reached;

    // Fills the ids from settings by their names; returns the names that are missing.
    std::vector<std::string> Assign(const std::map<std::string, std::string>& byName);
    // Every field with its name, in the order above.
    std::vector<std::pair<const char*, const std::string*>> All() const;
};
