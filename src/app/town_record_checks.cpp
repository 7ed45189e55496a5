/*
 * Checks a town record held as JSON and returns the first broken rule as a sentence, or an empty
 * string. CheckTownRecord wraps the current record in a Checker, has CheckNow test it on its own,
 * and only then compares a few fields with the earlier record. The Checker's typed getters look a
 * field up and record a failure themselves, so callers use the returned value directly. They share
 * one problem text that the first failure fixes, so the order of the checks decides what is
 * reported.
 */
#include "app/town_record_checks.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

namespace brindle::app {

using nlohmann::json;

namespace {

constexpr int64_t kPlotsPerBiome = 8;
constexpr int64_t kTopLevel = 3;
constexpr int64_t kShownBiomes = 3;  // the town shows three sections before any is generated
constexpr int64_t kRankRows = 10;
constexpr int64_t kLastPackingLevel = 19;

// Collects the first problem found; later checks are skipped once one is known.
class Checker {
public:
    explicit Checker(const json& doc) : doc_(doc) {}

    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    // Later texts are dropped, so a caller may carry on after a failure without hiding its cause.
    // The text must not be empty, or ok() would stay true.
    void Fail(const std::string& text) {
        if (problem_.empty()) problem_ = text;
    }

    // A whole number field; a missing or mistyped one is a problem of its own.
    int64_t Int(const std::string& field) {
        const json* v = Find(field);
        // The 0 is only a filler: if it then falls outside a range, that second failure is dropped
        // because the missing field was recorded first.
        if (!v) return 0;
        // A number stored as 3.0 is a float to the JSON library and is refused here, even though
        // its value is whole.
        if (!v->is_number_integer()) {
            Fail(field + " is not a whole number: " + v->dump());
            return 0;
        }
        return v->get<int64_t>();
    }
    double Number(const std::string& field) {
        const json* v = Find(field);
        if (!v) return 0;
        if (!v->is_number() || !std::isfinite(v->get<double>())) {
            Fail(field + " is not a number: " + v->dump());
            return 0;
        }
        return v->get<double>();
    }
    bool Bool(const std::string& field) {
        const json* v = Find(field);
        if (!v) return false;
        if (!v->is_boolean()) Fail(field + " is not true or false: " + v->dump());
        return v->is_boolean() && v->get<bool>();
    }
    const json& Array(const std::string& field) { return Typed(field, &json::is_array, "a list"); }
    const json& Object(const std::string& field) { return Typed(field, &json::is_object, "a map"); }

    // Both ends are allowed values. If low is greater than high, every value fails, which the
    // generated biomes check relies on.
    void Range(const std::string& what, int64_t value, int64_t low, int64_t high) {
        if (value < low || value > high)
            Fail(what + " is " + std::to_string(value) + ", outside " + std::to_string(low) + ".." +
                 std::to_string(high));
    }

    // Map keys are general indexes or biome numbers written as text.
    std::vector<int64_t> Keys(const std::string& field) {
        std::vector<int64_t> out;
        for (auto& [key, value] : Object(field).items()) {
            char* end = nullptr;
            long long k = std::strtoll(key.c_str(), &end, 10);
            // strtoll stops at the first character it can't use, so "12a" leaves end on the 'a'.
            // An empty key leaves end on the terminator and needs its own test. Bad keys are left
            // out of the result.
            if (key.empty() || *end != '\0')
                Fail(field + " has a key that is not a number: '" + key + "'");
            else
                out.push_back(k);
        }
        return out;
    }

private:
    const json* Find(const std::string& field) {
        // On a value that is not an object, find gives end(), so a record of the wrong kind is
        // reported as lacking the field instead of throwing.
        auto it = doc_.find(field);
        if (it == doc_.end()) {
            Fail("the record has no " + field);
            return nullptr;
        }
        return &*it;
    }
    const json& Typed(const std::string& field, bool (json::*is)() const noexcept, const char* kind) {
        // Static because it is returned by reference. It is a null value with size 0 and nothing
        // to iterate, so callers' loops simply don't run after a failure.
        static const json empty;
        const json* v = Find(field);
        if (!v) return empty;
        if (!((*v).*is)()) {
            Fail(field + " is not " + std::string(kind) + ": " + v->dump());
            return empty;
        }
        return *v;
    }

    // Held by reference, so the record must outlive the checker.
    const json& doc_;
    std::string problem_;
};

void CheckNow(Checker& c) {
    // Gold alone is read through Number, so a fractional amount passes.
    if (double gold = c.Number("gold"); gold < 0) c.Fail("gold is negative: " + std::to_string(gold));
    if (int64_t d = c.Int("diamonds"); d < 0) c.Fail("diamonds are negative: " + std::to_string(d));
    if (int64_t b = c.Int("bonusGold"); b < 0) c.Fail("bonusGold is negative: " + std::to_string(b));

    const int64_t open = c.Int("biomesUnlocked");
    c.Range("biomesUnlocked", open, 1, 100000);
    c.Range("cityLvl", c.Int("cityLvl"), 1, 1000000);
    c.Range("bankLvl", c.Int("bankLvl"), 0, 1000000);
    c.Range("upgradeMiniGameLvl", c.Int("upgradeMiniGameLvl"), 0, kLastPackingLevel);
    c.Range("tutorialStage", c.Int("tutorialStage"), 0, 9);
    c.Range("playerPos", c.Int("playerPos"), 1, kRankRows);
    // From here on biomesUnlocked is known to lie in 1..100000, so the limits computed from it are
    // meaningful and can't overflow.
    if (!c.ok()) return;

    // Every plot list is indexed by general index over the sections the town has; a plot can
    // only be built in an open biome.
    const int64_t plots = kPlotsPerBiome * std::max(kShownBiomes, open);
    // With one open biome, plots is 8 * 3 = 24 and openPlots is 8: houseLevels may have 24
    // entries, but entries 8..23 must be 0.
    const int64_t openPlots = kPlotsPerBiome * open;
    const json& levels = c.Array("houseLevels");
    if (static_cast<int64_t>(levels.size()) > plots)
        c.Fail("houseLevels has " + std::to_string(levels.size()) + " entries for " + std::to_string(plots) +
               " plots");
    // Stops at the first problem, and doesn't start at all if the list was too long.
    for (size_t i = 0; i < levels.size() && c.ok(); ++i) {
        const std::string what = "houseLevels[" + std::to_string(i) + "]";
        // Tested before get, which would throw on a text and cut off the fraction of a float.
        if (!levels[i].is_number_integer()) {
            c.Fail(what + " is not a whole number");
            break;
        }
        int64_t level = levels[i].get<int64_t>();
        c.Range(what, level, 0, kTopLevel);
        if (level > 0 && static_cast<int64_t>(i) >= openPlots)
            c.Fail(what + " is built in a biome that is not open (" + std::to_string(open) + " open)");
    }
    const json& types = c.Array("houseImgIndexes");
    if (static_cast<int64_t>(types.size()) > plots)
        c.Fail("houseImgIndexes has " + std::to_string(types.size()) + " entries for " +
               std::to_string(plots) + " plots");
    for (size_t i = 0; i < types.size() && c.ok(); ++i)
        if (!types[i].is_number_integer() || types[i].get<int64_t>() < 0)
            c.Fail("houseImgIndexes[" + std::to_string(i) + "] is " + types[i].dump());
    std::set<int64_t> gardens;
    for (const json& g : c.Array("areasGeneralIndexes")) {
        if (!g.is_number_integer()) {
            c.Fail("areasGeneralIndexes holds " + g.dump());
            break;
        }
        int64_t index = g.get<int64_t>();
        c.Range("a garden's general index", index, 0, openPlots - 1);
        // insert reports false in second when the index is already in the set, which is how a
        // repeated plot is found.
        if (!gardens.insert(index).second)
            c.Fail("areasGeneralIndexes lists plot " + std::to_string(index) + " twice");
    }
    // Timers may name any plot of the shown sections, open or not: with one open biome, keys 0..23
    // pass.
    for (const char* timers : {"buildingTimes", "wasBuildingDuringBreak"})
        for (int64_t k : c.Keys(timers)) c.Range(std::string("a plot of ") + timers, k, 0, plots - 1);

    for (auto& [key, value] : c.Object("specialBuildings").items()) {
        // A key that doesn't start with a number parses as 0, which the lower limit of 1 turns
        // away.
        c.Range("a landmark's biome", std::strtoll(key.c_str(), nullptr, 10), 1, open);
        if (!value.is_number_integer())
            c.Fail("specialBuildings." + key + " is " + value.dump());
        else
            c.Range("specialBuildings." + key, value.get<int64_t>(), 4, 9);
    }
    // A section beyond the third is drawn when its biome opens.
    for (int64_t k : c.Keys("generatedBiomes"))
        c.Range("a generated biome's number", k, kShownBiomes + 1, open);
    // Five open biomes allow two entries. The clamp turns 2 - 3 = -1 into 0, so the list must then
    // be empty.
    const int64_t sections = std::max<int64_t>(0, open - kShownBiomes);
    if (static_cast<int64_t>(c.Array("biomeEnv").size()) > sections)
        c.Fail("biomeEnv has " + std::to_string(c.Array("biomeEnv").size()) + " entries for " +
               std::to_string(sections) + " generated biomes");

    for (const char* task : {"task1Data", "task2Data", "task3Data"}) {
        const json& data = c.Array(task);
        if (data.size() != 3 || !data[0].is_number_integer() || !data[1].is_number_integer() ||
            !data[2].is_number_integer()) {
            c.Fail(std::string(task) + " is not three whole numbers: " + data.dump());
            continue;
        }
        c.Range(std::string(task) + "'s goal", data[0].get<int64_t>(), 0, 1000000000);
        c.Range(std::string(task) + "'s progress", data[1].get<int64_t>(), 0, 1000000000);
        c.Range(std::string(task) + "'s collected flag", data[2].get<int64_t>(), 0, 1);
    }
    if (c.Array("rankRows").size() != static_cast<size_t>(kRankRows))
        c.Fail("rankRows has " + std::to_string(c.Array("rankRows").size()) + " rows");
    const size_t albumRows = c.Array("vadezizuzuCollection").size();
    if (albumRows != 19 && albumRows != 27)
        c.Fail("vadezizuzuCollection has " + std::to_string(albumRows) + " rows");
    // The limit is 81, three for each of 27 rows. It and the next one follow the longer album,
    // even when the record holds 19 rows.
    c.Range("numOfHousesInVadezizuzu", c.Int("numOfHousesInVadezizuzu"), 0, 27 * 3);
    c.Range("vadezizuzuRowsCollected", c.Int("vadezizuzuRowsCollected"), 0, 27);
    c.Range("miniGamesPlayed", c.Int("miniGamesPlayed"), 0, 1000000000);
    c.Range("dailyRewardCount", c.Int("dailyRewardCount"), 0, 1000000000);
}

}  // namespace

std::string CheckTownRecord(const json& before, const json& now) {
    // The current record is judged alone first, so a fault of its own is reported before any
    // comparison with the past.
    Checker c(now);
    CheckNow(c);
    if (!c.ok()) return c.problem();
    // What only rises. A record that was not valid before is not compared with.
    Checker b(before);
    struct Rising {
        const char* field;
        const char* what;
    };
    for (const Rising& r :
         {Rising{"tutorialStage", "the tutorial stage"}, Rising{"cityLvl", "the city level"},
          Rising{"biomesUnlocked", "the open biomes"}}) {
        int64_t was = b.Int(r.field), is = c.Int(r.field);
        // Staying equal is fine: cityLvl 5 then 5 passes, 5 then 4 is reported.
        if (b.ok() && is < was)
            return std::string(r.what) + " went back: " + r.field + " was " + std::to_string(was) + ", is " +
                   std::to_string(is);
    }
    // Only a change from true to false counts; a tutorial not yet finished has nothing to lose.
    if (b.Bool("tutorialFinished") && b.ok() && !c.Bool("tutorialFinished"))
        return "the tutorial is no longer finished: tutorialFinished went from true to false";
    return "";
}

}  // namespace brindle::app
