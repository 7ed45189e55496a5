// The save file's bytes: decoding either refuses them with a reason or gives a record that
// encodes and decodes again to the same record; the check of what the town can show then
// clamps it once and for all, or refuses it with a reason.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "town/game_data_check.h"
#include "town/game_data_codec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunningEngine();
    fuzz::Run run;
    GameData record;
    std::string error;
    if (!DecodeGameData(std::span<const uint8_t>(data, size), record, error)) {
        if (error.empty()) fuzz::Broken("a refused save gives no reason");
        return 0;
    }
    const std::vector<uint8_t> bytes = EncodeGameData(record);
    GameData again;
    if (!DecodeGameData(bytes, again, error)) fuzz::Broken("a written record does not read back:", error);
    if (!(again == record)) fuzz::Broken("a record changes when written and read again");

    GameDataCheck check;
    if (!check.Apply(record)) {
        if (check.unusable.empty()) fuzz::Broken("an unusable record gives no reason");
        return 0;
    }
    GameDataCheck twice;
    if (!twice.Apply(record) || !twice.clamped.empty()) fuzz::Broken("a checked record is clamped again");
    return 0;
}
