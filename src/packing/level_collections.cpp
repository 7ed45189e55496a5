/*
 * Builds the level library from the collections file and the level files it names. Load parses the
 * file, reads the rooms first and then the three level lists, all of which pass through
 * Lists::Levels, so a level named in several places is loaded once and shared. Checks throw
 * LoadError at the first problem, and Load turns it into an error text and a null result. A caller
 * therefore gets a complete library or none.
 */
#include "packing/level_collections.h"

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/storage/atomic_file.h"

namespace Packing {

using nlohmann::json;

namespace {

// Carries the message from any depth of the reading up to Load, which catches it.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ReadText(const std::string& file) {
    if (!brindle::AtomicFile::Exists(file)) throw LoadError(file + ": the file is missing");
    auto text = brindle::AtomicFile::ReadText(file);
    if (!text) throw LoadError(file + ": the file cannot be read");
    return *text;
}

// Checks the JSON and adds the levels it meets to the library. It keeps a reference to the
// library, which must outlive it.
class Lists {
public:
    Lists(std::string file, std::string levelsDir, LevelLibrary& lib)
        : file_(std::move(file)), levelsDir_(std::move(levelsDir)), lib_(lib) {}

    [[noreturn]] void Fail(const std::string& what) const { throw LoadError(file_ + ": " + what); }

    // The result refers into the parsed document, so the root must stay alive while it is in use.
    const json& Field(const json& o, const std::string& name, const std::string& where) const {
        if (!o.is_object()) Fail(where + " must be an object");
        auto it = o.find(name);
        if (it == o.end()) Fail("missing field " + (where.empty() ? name : where + "." + name));
        return *it;
    }
    // Refusing unknown keys makes a misspelt field name show up as an error that names it.
    void Known(const json& o, const std::set<std::string>& known, const std::string& where) const {
        if (!o.is_object()) Fail((where.empty() ? std::string("the file") : where) + " must be an object");
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!known.count(it.key()))
                Fail("unknown field " + (where.empty() ? it.key() : where + "." + it.key()));
    }
    // A list of level names, each read once and shared by every list naming it.
    std::vector<GameLevelRef> Levels(const json& j, const std::string& what, size_t minCount) {
        if (!j.is_array()) Fail(what + " must be a list of level names");
        if (j.size() < minCount)
            Fail(what + " must have at least " + std::to_string(minCount) + " entries, has " +
                 std::to_string(j.size()));
        // Repeats are kept: a name listed twice gives two entries that share one level. The
        // minimum above therefore counts entries, not different levels.
        std::vector<GameLevelRef> out;
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string where = what + "[" + std::to_string(i) + "]";
            if (!j[i].is_string()) Fail(where + " must be a level name");
            const std::string name = j[i].get<std::string>();
            // Names become file names: nothing that could leave the levels folder.
            if (name.empty() ||
                name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
                Fail(where + " '" + name + "' must be a level name of lower-case letters, digits and _");
            out.push_back(Level(name));
        }
        return out;
    }

private:
    GameLevelRef Level(const std::string& name) {
        // The lookup comes before the file is read. Reading a level a second time would make its
        // own guid clash with the copy already stored.
        if (GameLevelRef found = lib_.Find(name)) return found;
        const std::string path = levelsDir_ + "/" + name + ".json";
        std::string error;
        auto def = ParseLevelDefinition(ReadText(path), path, lib_.locations, error);
        if (!def) throw LoadError(error);
        // Compares with every level loaded so far, so of two files with the same guid the one read
        // later is reported.
        for (const GameLevelRef& other : lib_.levels)
            if (other->Guid() == def->guid)
                throw LoadError(path + ": guid is also the guid of " + other->Name());
        auto level =
            std::make_shared<const LevelTemplate>(std::make_shared<const LevelDefinition>(std::move(*def)));
        // Stored only after all checks, so levels holds them in the order in which the lists first
        // name them.
        lib_.levels.push_back(level);
        return level;
    }

    std::string file_;
    std::string levelsDir_;
    LevelLibrary& lib_;
};

}  // namespace

// Compares names one by one and gives null when none matches, which Level() takes as the sign to
// read the file.
GameLevelRef LevelLibrary::Find(const std::string& name) const {
    for (const GameLevelRef& l : levels)
        if (l->Name() == name) return l;
    return nullptr;
}

std::shared_ptr<const LevelLibrary> LevelLibrary::Load(const std::string& folder, std::string& error) {
    auto lib = std::make_shared<LevelLibrary>();
    const std::string file = folder + "/packing/collections.json";
    try {
        json root;
        try {
            root = json::parse(ReadText(file), nullptr, true, /*ignore_comments=*/true);
        } catch (const json::exception& e) {
            // Only parser errors are reworded here; a LoadError from ReadText is no
            // json::exception and passes on to the outer catch with its own message.
            throw LoadError(file + ": not valid JSON (" + e.what() + ")");
        }
        Lists r(file, folder + "/packing/levels", *lib);
        r.Known(root, {"locations", "gameLevels", "singleLevels", "houseUpgradesLevelsSequences"}, "");
        const json& locations = r.Field(root, "locations", "");
        if (!locations.is_object() || locations.empty()) r.Fail("locations must name at least one room");
        // Rooms have to be in place before any list is read, because Level() passes them to
        // ParseLevelDefinition, which refuses a level whose room is not among them.
        for (auto it = locations.begin(); it != locations.end(); ++it) {
            const std::string where = "locations." + it.key();
            r.Known(*it, {"displayName", "backgroundId"}, where);
            const json& name = r.Field(*it, "displayName", where);
            const json& background = r.Field(*it, "backgroundId", where);
            if (!name.is_string() || !background.is_string()) r.Fail(where + " needs two texts");
            lib->locations[it.key()] =
                std::make_shared<const LevelLocation>(name.get<std::string>(), background.get<std::string>());
        }
        lib->gameLevels = r.Levels(r.Field(root, "gameLevels", ""), "gameLevels", kMinGameLevels);
        // The shell plays its first four single levels once and loops over the rest, so the
        // loop needs at least one more.
        lib->singleLevels.Levels = r.Levels(r.Field(root, "singleLevels", ""), "singleLevels", 5);
        const json& seqs = r.Field(root, "houseUpgradesLevelsSequences", "");
        if (!seqs.is_array() || seqs.empty())
            r.Fail("houseUpgradesLevelsSequences must be a list of at least 1 entry");
        for (size_t i = 0; i < seqs.size(); ++i) {
            const std::string where = "houseUpgradesLevelsSequences[" + std::to_string(i) + "]";
            r.Known(seqs[i], {"upgradeStages"}, where);
            const json& stages = r.Field(seqs[i], "upgradeStages", where);
            if (!stages.is_array() || stages.empty())
                r.Fail(where + ".upgradeStages must be a list of at least 1 entry");
            HouseUpgradeSequence seq;
            for (size_t k = 0; k < stages.size(); ++k) {
                const std::string at = where + ".upgradeStages[" + std::to_string(k) + "]";
                r.Known(stages[k], {"levels"}, at);
                // Each stage needs at least one level. The path in `at` grows with the nesting, so
                // a fault in the second stage of the first sequence is reported under
                // houseUpgradesLevelsSequences[0].upgradeStages[1].levels.
                seq.UpgradeStages.push_back({r.Levels(r.Field(stages[k], "levels", at), at + ".levels", 1)});
            }
            lib->upgradeSequences.UpgradesSequences.push_back(std::move(seq));
        }
    } catch (const LoadError& e) {
        // The half-filled library is dropped with its last pointer when null is returned.
        error = e.what();
        return nullptr;
    }
    return lib;
}

}  // namespace Packing
