// The designer data of assets/town/ and the lawns of the mowing game: each file in turn replaced
// by the input while the others stay real. Every loader either stops with a message naming the
// file or gives usable data.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "minigames/mowing_layout.h"
#include "town/nick_name_picker.h"
#include "town/town_assets.h"
#include "town/town_settings.h"
#include "town_features/task_collection.h"

namespace {

// Runs each input through five loaders. Set-up copies the shipped data into the scratch folder and
// proves that it loads. A run then swaps the input in for one town file at a time, loads the whole
// folder and puts the file back, so the scratch copy is shared state that has to be whole again
// before the next load. Lawns and tasks are parsed from memory, while settings and nicknames go
// through scratch files of their own. A broken expectation aborts the process.
const char* const kTownAssetFiles[] = {"economy.json", "visual.json", "controller_tables.json",
                                       "houses_collection.json", "area_collection.json"};

std::string Town(const std::string& name) {
    return fuzz::Scratch("town/" + name);
}

// The shipped files, copied once into the scratch folder.
void CopyShippedData() {
    std::filesystem::create_directories(fuzz::Scratch("town"));
    // copy_file takes regular files only, so a subfolder in the shipped town folder would throw
    // here and end the set-up.
    for (auto& entry : std::filesystem::directory_iterator(TownAssets::DefaultFolder() + "/town"))
        std::filesystem::copy_file(entry.path(), Town(entry.path().filename().string()),
                                   std::filesystem::copy_options::overwrite_existing);
    // The town reads its packing levels too (fuzzed on their own by packing_levels).
    std::filesystem::copy(
        TownAssets::DefaultFolder() + "/packing", fuzz::Scratch("packing"),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directories(fuzz::Scratch("minigames"));
    std::filesystem::copy_file(TownAssets::DefaultFolder() + "/minigames/mowing.json",
                               fuzz::Scratch("minigames/mowing.json"),
                               std::filesystem::copy_options::overwrite_existing);
}

// A lawn that loads is one the mower cannot leave, with one start and grass to mow.
void CheckLawns(std::string_view input) {
    std::vector<MowingLayout> lawns;
    std::string error;
    if (!MowingLayouts::Parse(std::string(input), "mowing.json", lawns, error)) {
        // rfind with position 0 can match only at the start, so a message that names the file
        // further on still counts as broken.
        if (error.rfind("mowing.json: ", 0) != 0) fuzz::Broken("the lawn stop names no file:", error);
        return;
    }
    if (lawns.empty()) fuzz::Broken("a lawn file without lawns loaded");
    for (const MowingLayout& l : lawns) {
        int grass = 0, starts = 0;
        for (int r = 0; r < l.height; ++r)
            for (int c = 0; c < l.width; ++c) {
                const LawnCell cell = l.At({c, r});
                // On a lawn 5 wide and 4 high the edge is columns 0 and 4 and rows 0 and 3.
                const bool edge = r == 0 || c == 0 || r == l.height - 1 || c == l.width - 1;
                if (edge && !l.IsObstacle({c, r})) fuzz::Broken("a loaded lawn is open at its edge");
                grass += cell == LawnCell::Grass;
                starts += cell == LawnCell::Start;
            }
        // The count rules out a second start cell, and the lookup then proves that the stored
        // start is that one cell.
        if (starts != 1 || l.At(l.start) != LawnCell::Start) fuzz::Broken("a loaded lawn has no single start");
        // Zero is tested apart, because a stored count of 0 would agree with a lawn that has no
        // grass.
        if (grass != l.grassNum || grass == 0) fuzz::Broken("a loaded lawn counts its grass wrong");
    }
}

void CheckTownAssets(std::string_view input) {
    for (const char* name : kTownAssetFiles) {
        // Kept in memory for the write at the end of the loop. Without that write the next load
        // would meet two replaced files and might rightly name the earlier one.
        const std::string original = fuzz::ReadFile(Town(name));
        fuzz::WriteFile(Town(name), input);
        std::string error;
        auto assets = TownAssets::Load(fuzz::ScratchFolder(), error);
        // Here the message has to begin with the full scratch path, not the bare file name that
        // the lawn and task parsers are given.
        if (!assets && error.rfind(Town(name), 0) != 0) fuzz::Broken("the stop names another file:", error);
        if (assets && !error.empty()) fuzz::Broken("loaded data with an error:", error);
        fuzz::WriteFile(Town(name), original);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    CopyShippedData();
    std::string error;
    // Without this baseline, a later refusal could come from the shipped files and not from the
    // input.
    if (!TownAssets::Load(fuzz::ScratchFolder(), error))
        fuzz::Broken("the shipped data does not load:", error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunningEngine();
    fuzz::Run run;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckTownAssets(input);
    CheckLawns(input);

    std::string error;
    auto tasks = TaskCollection::Parse(input, "tasks.json", error);
    if (!tasks && error.rfind("tasks.json: ", 0) != 0)
        fuzz::Broken("the task table stop names no file:", error);
    // A table that loads deals three tasks at every stage.
    if (tasks)
        for (int32_t level = 1; level <= 6; ++level)
            if (tasks->GetTasks(level, 10).size() != TaskCollection::kTasksPerLevel)
                fuzz::Broken("a loaded task table deals the wrong number of tasks");

    fuzz::WriteFile(fuzz::Scratch("settings.json"), input);
    // The result is ignored: whatever the file holds, the load only has to return.
    TownSettings::Load(fuzz::Scratch("settings.json"));

    fuzz::WriteFile(fuzz::Scratch("nicknames.txt"), input);
    // Text left by a refused task table would otherwise hide a nicknames refusal that gives no
    // reason.
    error.clear();
    auto names = NickNamePicker::Load(fuzz::Scratch("nicknames.txt"), 10, error);
    if (!names && error.empty()) fuzz::Broken("the nicknames stop gives no reason");
    if (names && names->count() < 10) fuzz::Broken("fewer nicknames than asked for were accepted");
    return 0;
}
