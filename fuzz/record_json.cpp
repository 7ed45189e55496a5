// The JSON form of the record, as the driver's `set` hands it over: reading either refuses it
// with a reason or gives a record whose JSON reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "town/game_data_codec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunningEngine();
    fuzz::Run run;
    const auto doc = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return 0;
    GameData record;
    std::string error;
    if (!GameDataFromJson(doc, record, error)) {
        if (error.empty()) fuzz::Broken("a refused record gives no reason");
        return 0;
    }
    // Through the text `dump-state` prints, as a person editing a dump would.
    const auto text = GameDataToJson(record).dump();
    GameData again;
    if (!GameDataFromJson(nlohmann::json::parse(text), again, error))
        fuzz::Broken("a dumped record does not read back:", error);
    if (!(again == record)) fuzz::Broken("a record changes when dumped and read again");
    return 0;
}
