// The packing level files and their lists: the input read as one level, and as the lists file
// in a copy of the shipped levels. Either the reader stops with a message naming the file, or
// what it gives holds together: every item on a grid inside it and of its size class, every
// tutorial index an item, every list as long as the game needs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "packing/level_collections.h"

namespace {

using namespace Packing;

const LevelLocations& Locations() {
    static const LevelLocations locations = {
        {"kitchen", std::make_shared<const LevelLocation>("KITCHEN", "kitchen")}};
    return locations;
}

void CheckLevel(const LevelDefinition& d) {
    if (d.container.grids.empty() || d.items.empty())
        fuzz::Broken("a level without grids or items was accepted");
    if (!IsGuid(d.guid)) fuzz::Broken("a level was given no GUID");
    for (const GridDefinition& g : d.container.grids)
        if (g.mask.size() != static_cast<size_t>(g.columns * g.rows))
            fuzz::Broken("a grid's mask does not match it");
    for (const ItemDefinition& it : d.items) {
        if (it.mask.size() != static_cast<size_t>(it.width * it.height))
            fuzz::Broken("an item's shape does not match it");
        if (it.grid < 0) continue;
        if (static_cast<size_t>(it.grid) >= d.container.grids.size())
            fuzz::Broken("an item names a grid that is not there");
        const GridDefinition& g = d.container.grids[static_cast<size_t>(it.grid)];
        if (g.size != it.size || it.cell.x < 0 || it.cell.y < 0 || it.cell.x + it.width > g.columns ||
            it.cell.y + it.height > g.rows)
            fuzz::Broken("an item starts outside its grid or on one of another size");
    }
    if (d.tutorial) {
        const auto n = static_cast<int32_t>(d.items.size());
        if (d.tutorial->itemToPut < 0 || d.tutorial->itemToPut >= n || d.tutorial->itemToShift >= n ||
            d.tutorial->grid < 0 || static_cast<size_t>(d.tutorial->grid) >= d.container.grids.size())
            fuzz::Broken("a tutorial names an item or grid that is not there");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    std::filesystem::copy(
        std::string(BRINDLE_ASSETS_DIR) + "/packing", fuzz::Scratch("packing"),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::string error;
    if (!LevelLibrary::Load(fuzz::ScratchFolder(), error))
        fuzz::Broken("the shipped levels do not load:", error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunningEngine();
    fuzz::Run run;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto level = ParseLevelDefinition(input, "levels/input.json", Locations(), error);
    if (!level && error.rfind("levels/input.json: ", 0) != 0) fuzz::Broken("the stop names no file:", error);
    if (level) CheckLevel(*level);

    const std::string lists = fuzz::Scratch("packing/collections.json");
    const std::string original = fuzz::ReadFile(lists);
    fuzz::WriteFile(lists, input);
    error.clear();
    auto lib = LevelLibrary::Load(fuzz::ScratchFolder(), error);
    if (!lib && error.find(fuzz::Scratch("packing/")) != 0)
        fuzz::Broken("the lists stop names no file:", error);
    if (lib && (lib->gameLevels.size() < LevelLibrary::kMinGameLevels ||
                lib->singleLevels.Levels.size() < 5 || lib->upgradeSequences.UpgradesSequences.empty()))
        fuzz::Broken("lists too short for the game were accepted");
    fuzz::WriteFile(lists, original);
    return 0;
}
