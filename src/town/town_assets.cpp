/*
 * Fills the TownAssets structs from the JSON tables under the assets folder and refuses data that
 * is mistyped, too short or misspelt. Load runs one loader per town file in a fixed order; each
 * parses its file with ReadJson, wraps the root in a Reader and copies out the checked fields. A
 * problem found there is thrown as AssetError with the file and usually the field in its text.
 * Load catches it, hands the text back through `error` and returns null, so a caller gets either
 * complete assets or none.
 */
#include "town/town_assets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/storage/atomic_file.h"

using nlohmann::json;

namespace {

// The shortest lengths the town reads. Each comes from the largest index the town uses.
constexpr size_t kHouseUpgradeCosts = 3;        // levels 0, 1, 2
constexpr size_t kBankMoneyCaps = 2;            // the bank panel reads bankLvl + 1 at level 0
constexpr size_t kBiomeUnlockRequirements = 6;  // entries 0..5; the formula extends past 5
constexpr size_t kCityLevels = 7;               // levels 1..7, exactly
constexpr size_t kCitizenLevels = 4;            // levels 0..3
constexpr size_t kBankUpgradeCosts = 1;         // bankLvl 0
constexpr size_t kLevelupRewards = 1;           // the formula extends the last entry
constexpr size_t kHeights = 4;                  // 1..4 open biomes
constexpr size_t kHouseTypes = 4;               // ordinary house types 0..3 offered for building
// LoadTables takes the larger of this and the type count, so areaTimes needs 4 entries although
// there are only 3 garden types.
constexpr size_t kTimeEntries = 4;              // types 0..3, and upgrade entries 2 and 3
constexpr size_t kGardenTypes = 3;              // garden types 0..2
constexpr size_t kBuildStartLevels = 3;         // a build starts at level 0, 1 or 2
constexpr size_t kUpgradeLevels = 3;            // upgrades are offered at levels 1 and 2
constexpr size_t kHouseTypesPerBiome = 10;      // 0..3 ordinary, 4..9 special buildings
constexpr size_t kPicturesPerType = 3;          // levels 1..3

// Thrown inside this file only, caught by Load: the first problem ends reading.
struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Checked access to one parsed file: the methods return a value that passed its test or leave
// through Fail. It keeps only a reference to the root, so the json object must outlive the Reader;
// each loader declares `root` first for that reason.
class Reader {
public:
    Reader(std::string file, const json& root) : file_(std::move(file)), root_(root) {
        // Iterating a list and asking for key() throws inside the JSON library, so the root is
        // known to be an object before the unknown-field check runs on it.
        if (!root_.is_object()) Fail("the file must hold one JSON object");
    }

    // Since this never returns, code after a failed test may rely on the tested condition, as
    // LoadHouses does when it dereferences `kind`.
    [[noreturn]] void Fail(const std::string& what) const { throw AssetError(file_ + ": " + what); }

    // Every key must be one the reader asked for, so a misspelt field is reported instead of
    // silently falling back on nothing.
    void CheckNoUnknownFields(const json& object, const std::set<std::string>& known,
                              const std::string& where) const {
        // `object` must already be known to be an object, because key() throws on list elements.
        // Only this one level is examined; nested objects need their own call with their own
        // `where`.
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!known.count(it.key()))
                Fail("unknown field " + (where.empty() ? std::string() : where + ".") + it.key());
    }

    const json& Field(const json& object, const std::string& name, const std::string& where) const {
        // The result refers into the parsed tree and lives as long as the loader's `root`. A field
        // set to null counts as present here and is turned away by the type check that follows.
        auto it = object.find(name);
        if (it == object.end()) Fail("missing field " + Join(where, name));
        return *it;
    }

    int32_t Int(const json& j, const std::string& what) const {
        // A whole number written as 5.0 is parsed as floating point and is refused; only 5 passes.
        if (!j.is_number_integer()) Fail(what + " must be an integer");
        // Unsigned values are compared as uint64_t, because reading them as signed could wrap:
        // 18446744073709551615 would become -1 and slip through the 32-bit range test.
        if (j.is_number_unsigned()
                ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                : (j.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                   j.get<int64_t>() > std::numeric_limits<int32_t>::max()))
            Fail(what + " is out of the 32-bit integer range");
        const auto v = static_cast<int32_t>(j.get<int64_t>());
        // Prices, times, caps and counts: none of them can be negative.
        if (v < 0) Fail(what + " must not be negative, is " + std::to_string(v));
        return v;
    }

    float Float(const json& j, const std::string& what) const {
        if (!j.is_number()) Fail(what + " must be a number");
        const double v = j.get<double>();
        // The test is made in double, before narrowing: 1e39 is a finite double but lies above the
        // largest float, about 3.4e38. Negative numbers pass, so a field that must not be negative
        // needs its own test in the loader.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            Fail(what + " must be a finite number");
        return static_cast<float>(v);
    }

    std::string Name(const json& j, const std::string& what) const {
        // The type is tested first, as get_ref throws when the value is not a string.
        if (!j.is_string() || j.get_ref<const std::string&>().empty())
            Fail(what + " must be a non-empty picture name");
        return j.get<std::string>();
    }

    // Sets a lower bound only, so designers may append entries. It returns the same reference it
    // was given, which lets the callers nest it around Field.
    const json& List(const json& j, const std::string& what, size_t minCount) const {
        if (!j.is_array()) Fail(what + " must be a list");
        if (j.size() < minCount)
            Fail(what + " must have at least " + Entries(minCount) + ", has " + std::to_string(j.size()));
        return j;
    }

    // Only checks and returns nothing; the entries are read afterwards by other means.
    void Exactly(const json& j, const std::string& what, size_t count) const {
        if (!j.is_array()) Fail(what + " must be a list");
        if (j.size() != count)
            Fail(what + " must have exactly " + Entries(count) + ", has " + std::to_string(j.size()));
    }

    // Reads a list that sits directly in the root. A bad entry is named by its position, for
    // example houseUpgradeCosts[1].
    std::vector<int32_t> IntList(const std::string& name, size_t minCount) const {
        const json& list = List(Field(root_, name, {}), name, minCount);
        std::vector<int32_t> out;
        for (size_t i = 0; i < list.size(); ++i) out.push_back(Int(list[i], Index(name, i)));
        return out;
    }

    std::vector<float> FloatList(const std::string& name, size_t minCount) const {
        const json& list = List(Field(root_, name, {}), name, minCount);
        std::vector<float> out;
        for (size_t i = 0; i < list.size(); ++i) out.push_back(Float(list[i], Index(name, i)));
        return out;
    }

    int32_t Int(const std::string& name) const { return Int(Field(root_, name, {}), name); }
    float Float(const std::string& name) const { return Float(Field(root_, name, {}), name); }

    const json& root() const { return root_; }

    static std::string Entries(size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }
    static std::string Index(const std::string& what, size_t i) {
        return what + "[" + std::to_string(i) + "]";
    }
    // Builds the path shown in messages: "biomeLists[2]" and "biome" give "biomeLists[2].biome",
    // while an empty `where`, meaning the root, gives the bare name.
    static std::string Join(const std::string& where, const std::string& name) {
        return where.empty() ? name : where + "." + name;
    }

private:
    std::string file_;
    const json& root_;
};

// Library exceptions are turned into AssetError here, where the file name is still known.
json ReadJson(const std::string& file) {
    if (!brindle::AtomicFile::Exists(file)) throw AssetError(file + ": the file is missing");
    auto text = brindle::AtomicFile::ReadText(file);
    if (!text) throw AssetError(file + ": the file cannot be read");
    try {
        // Designers may annotate the tables with comments.
        return json::parse(*text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {  // a syntax error, or a number beyond a double
        throw AssetError(file + ": not valid JSON (" + e.what() + ")");
    }
}

// Writes straight into `e`, so a failure midway leaves it partly filled; that does no harm because
// Load then drops the whole TownAssets. The unknown-field check comes first, so a misspelt name is
// reported as it was typed and not as a missing field.
void LoadEconomy(const std::string& file, EconomyDesignData& e) {
    const json root = ReadJson(file);
    Reader r(file, root);
    r.CheckNoUnknownFields(
        root,
        {"startingGold", "startingPremium", "moneyPerMinutePerCitizen", "houseUpgradeCosts", "bankMoneyCaps",
         "biomeUnlockCitizenRequirements", "cityLevelCitizenRequirements", "citizenAtHouseLvl",
         "bankUpgradeCost", "levelupRewards"},
        {});
    e.startingGold = r.Int("startingGold");
    e.startingPremium = r.Int("startingPremium");
    e.moneyPerMinutePerCitizen = r.Float("moneyPerMinutePerCitizen");
    // Reader::Float lets negative numbers through, and a negative rate would make the income
    // negative.
    if (e.moneyPerMinutePerCitizen < 0) r.Fail("moneyPerMinutePerCitizen must not be negative");
    // TownEconomy::UpgradeCost indexes this by level and returns 0 past the end, so a short table
    // would show an upgrade costing nothing.
    e.houseUpgradeCosts = r.IntList("houseUpgradeCosts", kHouseUpgradeCosts);
    e.bankMoneyCaps = r.IntList("bankMoneyCaps", kBankMoneyCaps);
    e.biomeUnlockCitizenRequirements = r.IntList("biomeUnlockCitizenRequirements", kBiomeUnlockRequirements);
    // IntList accepts longer lists, so the exact length is tested separately, and first, so that a
    // list of six is also reported as needing exactly seven.
    r.Exactly(r.Field(root, "cityLevelCitizenRequirements", {}), "cityLevelCitizenRequirements", kCityLevels);
    e.cityLevelCitizenRequirements = r.IntList("cityLevelCitizenRequirements", kCityLevels);
    const auto& t = e.cityLevelCitizenRequirements;
    // Starts at 1 because each entry is compared with the one before it. Equal neighbours fail
    // too: with 0, 10, 10 the message names entry 2.
    for (size_t i = 1; i < t.size(); ++i)
        if (t[i] <= t[i - 1])
            r.Fail("cityLevelCitizenRequirements must be ascending: entry " + std::to_string(i) + " (" +
                   std::to_string(t[i]) + ") is not above entry " + std::to_string(i - 1) + " (" +
                   std::to_string(t[i - 1]) + ")");
    e.citizenAtHouseLvl = r.IntList("citizenAtHouseLvl", kCitizenLevels);
    // The length decides how many bank levels are sold: TownEconomy::NextBankLevel has no price
    // once bankLvl reaches it, so three costs cover bank levels 0 to 2.
    e.bankUpgradeCost = r.IntList("bankUpgradeCost", kBankUpgradeCosts);
    e.levelupRewards = r.IntList("levelupRewards", kLevelupRewards);
}

void LoadVisual(const std::string& file, VisualData& v) {
    const json root = ReadJson(file);
    Reader r(file, root);
    r.CheckNoUnknownFields(root, {"biomeTopYs", "cameraTopYs"}, {});
    v.biomeTopYs = r.FloatList("biomeTopYs", kHeights);
    v.cameraTopYs = r.FloatList("cameraTopYs", kHeights);
}

void LoadTables(const std::string& file, ControllerTables& t) {
    const json root = ReadJson(file);
    Reader r(file, root);
    r.CheckNoUnknownFields(
        root,
        {"housesPrices", "housesTimes", "areaPrices", "areaTimes", "speedUpCosts", "upgradePremiumCosts"},
        {});
    t.housesPrices = r.IntList("housesPrices", kHouseTypes);
    t.housesTimes = r.IntList("housesTimes", std::max(kHouseTypes, kTimeEntries));
    t.areaPrices = r.IntList("areaPrices", kGardenTypes);
    t.areaTimes = r.IntList("areaTimes", std::max(kGardenTypes, kTimeEntries));
    t.speedUpCosts = r.IntList("speedUpCosts", kBuildStartLevels);
    t.upgradePremiumCosts = r.IntList("upgradePremiumCosts", kUpgradeLevels);
}

// The caller must have checked that `holder` is an object. `where` is the path of that holder, so
// a bad name is reported in full, as in biomeLists[1].houses[4].sprites[2].
std::vector<std::string> Pictures(const Reader& r, const json& holder, const std::string& where) {
    r.CheckNoUnknownFields(holder, {"sprites"}, where);
    const std::string what = Reader::Join(where, "sprites");
    const json& list = r.List(r.Field(holder, "sprites", where), what, kPicturesPerType);
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) names.push_back(r.Name(list[i], Reader::Index(what, i)));
    return names;
}

void LoadHouses(const std::string& file, HousesCollection& h) {
    const json root = ReadJson(file);
    Reader r(file, root);
    r.CheckNoUnknownFields(root, {"parcelSprite", "biomeLists"}, {});
    h.parcelSprite = r.Name(r.Field(root, "parcelSprite", {}), "parcelSprite");
    const json& lists = r.List(r.Field(root, "biomeLists", {}), "biomeLists", BiomeType::All().size());
    for (size_t i = 0; i < lists.size(); ++i) {
        const std::string where = Reader::Index("biomeLists", i);
        const json& entry = lists[i];
        if (!entry.is_object()) r.Fail(where + " must be an object");
        r.CheckNoUnknownFields(entry, {"biome", "houses"}, where);
        const json& key = r.Field(entry, "biome", where);
        // A key that is not a string skips FromKey and ends in the same message as an unknown one;
        // dump() can print either.
        const BiomeType* kind = key.is_string() ? BiomeType::FromKey(key.get<std::string>()) : nullptr;
        if (!kind)
            r.Fail(where + ".biome must be one of forest, winter, desert, boats, barbie, china, is " +
                   key.dump());
        // Looks among the lists added so far, so `h` has to start empty and the entry may be added
        // only after this test.
        if (h.FindBiome(*kind)) r.Fail(where + ".biome " + kind->key() + " is listed twice");
        BiomeHousesList list;
        // Keeps a pointer to the shared BiomeType, not a copy; kinds are compared by address
        // elsewhere, as in TownGrowth::UnlockBiome.
        list.biome = kind;
        const std::string housesWhere = where + ".houses";
        const json& houses = r.List(r.Field(entry, "houses", where), housesWhere, kHouseTypesPerBiome);
        for (size_t k = 0; k < houses.size(); ++k) {
            const std::string houseWhere = Reader::Index(housesWhere, k);
            if (!houses[k].is_object()) r.Fail(houseWhere + " must be an object");
            list.houses.push_back({Pictures(r, houses[k], houseWhere)});
        }
        h.biomeLists.push_back(std::move(list));
    }
    // Generated biomes may be of any kind, so every kind needs its houses.
    for (const BiomeType* kind : BiomeType::All())
        if (!h.FindBiome(*kind)) r.Fail("biomeLists has no list for biome " + kind->key());
}

void LoadAreas(const std::string& file, AreaCollection& a) {
    const json root = ReadJson(file);
    Reader r(file, root);
    r.CheckNoUnknownFields(root, {"parcelSprite", "areaList"}, {});
    a.parcelSprite = r.Name(r.Field(root, "parcelSprite", {}), "parcelSprite");
    const json& list = r.Field(root, "areaList", {});
    // Garden types above 2 are never shown, so a fourth entry would be a designer's mistake.
    r.Exactly(list, "areaList", kGardenTypes);
    // The order in the file is kept, so an area's position in the list is its garden type.
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = Reader::Index("areaList", i);
        if (!list[i].is_object()) r.Fail(where + " must be an object");
        a.areaList.push_back({Pictures(r, list[i], where)});
    }
}

}  // namespace

std::string TownAssets::DefaultFolder() {
    return BRINDLE_ASSETS_DIR;
}

std::shared_ptr<const TownAssets> TownAssets::Load(const std::string& folder, std::string& error) {
    // The object must be owned by a shared_ptr, since SharedEconomy calls shared_from_this on it.
    auto assets = std::make_shared<TownAssets>();
    const std::string dir = folder + "/town/";
    try {
        LoadEconomy(dir + "economy.json", assets->economy);
        LoadVisual(dir + "visual.json", assets->visual);
        LoadTables(dir + "controller_tables.json", assets->tables);
        LoadHouses(dir + "houses_collection.json", assets->houses);
        LoadAreas(dir + "area_collection.json", assets->areas);
        // The library reports through a string; rethrowing it as AssetError sends it out by the
        // same path as the other failures.
        std::string levelsError;
        assets->packingLevels = Packing::LevelLibrary::Load(folder, levelsError);
        if (!assets->packingLevels) throw AssetError(levelsError);
    } catch (const AssetError& e) {
        error = e.what();
        return nullptr;
    } catch (const json::exception& e) {
        // Catches library errors raised while fields are read, after ReadJson has returned. The
        // file is not known at this point, so only the folder is named.
        error = dir + ": " + e.what();
        return nullptr;
    }
    // This loader writes `error` itself, so its text is passed on unchanged.
    if (!MowingLayouts::Load(folder + "/minigames/mowing.json", assets->mowingLayouts, error)) return nullptr;
    // Cleared only after every step succeeded, so text left in the caller's string is not mistaken
    // for a failure.
    error.clear();
    return assets;
}
