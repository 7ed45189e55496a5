/*
 * Ties each achievement field to its text name in one list, ForEach, which both Assign and All
 * walk. Assign copies ids from a name-to-id map into the fields, and All hands out the names with
 * pointers to the fields.
 */
#include "services/achievement_ids.h"

namespace {
// Ids is deduced as const or plain, so the same list serves All, which reads, and Assign, which
// writes; a field left out here would be unknown to both.
template <class Ids, class Fn>
void ForEach(Ids& ids, Fn fn) {
    fn("achievement_vadezizuzu_filled", ids.achievement_vadezizuzu_filled);
    fn("achievement_first_house_build", ids.achievement_first_house_build);
    fn("achievement_first_garden_build", ids.achievement_first_garden_build);
    fn("achievement_house_upgraded_to_level_3", ids.achievement_house_upgraded_to_level_3);
    fn("achievement_garden_upgraded_to_level_3", ids.achievement_garden_upgraded_to_level_3);
    fn("achievement_summer_biome_unlocked", ids.achievement_summer_biome_unlocked);
    fn("achievement_winter_biome_unlocked", ids.achievement_winter_biome_unlocked);
    fn("achievement_desert_biome_unlocked", ids.achievement_desert_biome_unlocked);
    fn("achievement_floating_biome_unlocked", ids.achievement_floating_biome_unlocked);
    fn("achievement_population_10", ids.achievement_population_10);
    fn("achievement_population_50", ids.achievement_population_50);
    fn("achievement_population_100", ids.achievement_population_100);
    fn("achievement_population_200", ids.achievement_population_200);
    fn("achievement_population_1000", ids.achievement_population_1000);
    fn("achievement_top_mega_cities_ranking_reached", ids.achievement_top_mega_cities_ranking_reached);
}
}  // namespace

std::vector<std::string> AchievementIds::Assign(const std::map<std::string, std::string>& byName) {
    std::vector<std::string> missing;
    ForEach(*this, [&](const char* name, std::string& field) {
        auto it = byName.find(name);
        // An empty id counts as missing, and the field then keeps the value it had.
        if (it == byName.end() || it->second.empty())
            missing.emplace_back(name);
        else
            field = it->second;
    });
    return missing;
}

// The pointers lead into this object, so they must not be used after it is gone.
std::vector<std::pair<const char*, const std::string*>> AchievementIds::All() const {
    std::vector<std::pair<const char*, const std::string*>> out;
    ForEach(*this, [&](const char* name, const std::string& field) { out.emplace_back(name, &field); });
    return out;
}
