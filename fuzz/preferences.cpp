// The preference file: whatever it holds, the store loads without failing, and what it saves
// loads and saves again to the very same file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/storage/preference_store.h"

namespace {

// Saves the store's values as they are (a change and its undo make it write).
std::string SaveAll(brindle::PreferenceStore& store) {
    store.SetInt("__fuzz_probe", 1);
    store.DeleteKey("__fuzz_probe");
    if (!store.Save()) fuzz::Broken("the preferences could not be saved");
    return fuzz::ReadFile(store.filePath());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunningEngine();
    fuzz::Run run;
    const std::string file = fuzz::Scratch(brindle::PreferenceStore::kFileName);
    // Set-aside copies of earlier inputs would pile up.
    for (auto& entry : std::filesystem::directory_iterator(fuzz::ScratchFolder()))
        std::filesystem::remove(entry.path());
    fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

    std::string first;
    {
        brindle::PreferenceStore store(file);
        store.GetInt("coins");
        first = SaveAll(store);
    }
    brindle::PreferenceStore reloaded(file);
    if (reloaded.dirty()) fuzz::Broken("a file the store wrote reads back as malformed:", first);
    const std::string second = SaveAll(reloaded);
    if (first != second) fuzz::Broken("saving what was loaded changes the file:", first + " / " + second);
    return 0;
}
