// A language file: the loader either skips it with a logged reason or serves its texts, and
// never fails the game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/text/localization.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunningEngine();
    fuzz::Run run;
    fuzz::WriteFile(fuzz::Scratch("Fuzz.json"), std::string_view(reinterpret_cast<const char*>(data), size));
    brindle::Localization loc;
    if (!loc.LoadFolder(fuzz::ScratchFolder())) fuzz::Broken("the scratch folder could not be read");
    if (!loc.HasLanguage("Fuzz")) return 0;
    if (!loc.SetLanguage("Fuzz")) fuzz::Broken("a loaded language cannot be chosen");
    for (const char* key : {"Play", "SKIP", "", "COLLECT"}) {
        const std::string text = loc.Get(key);
        if (!loc.HasTranslation(key) && text != key) fuzz::Broken("a missing text is not its key:", key);
    }
    return 0;
}
