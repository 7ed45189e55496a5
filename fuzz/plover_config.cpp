// The advertising SDK's configuration document, as any server may send it: reading never fails
// other than by reporting, a document that was read survives being written out and read back,
// and parsing whatever was read ends with a configuration or a logged failure.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "plover/configuration_json.h"
#include "plover/configuration_parser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunningEngine();
    fuzz::Run run;
    const std::string text(reinterpret_cast<const char*>(data), size);
    plover::Config::ConfigurationJson doc;
    std::string error;
    if (!plover::Config::ReadConfigurationJson(text, doc, error)) {
        if (error.empty()) fuzz::Broken("a refused document must say why");
        return 0;
    }
    const std::string written = plover::Config::ToIndentedJson(doc);
    plover::Config::ConfigurationJson again;
    // Text that is not UTF-8 is written with replacement characters, so only valid text must
    // come back identical; every document read must be readable once written.
    if (!plover::Config::ReadConfigurationJson(written, again, error))
        fuzz::Broken("a written document is unreadable", error);
    if (plover::Config::ToIndentedJson(again) != written) fuzz::Broken("a document changed on its way back");
    plover::Config::Configuration config;
    plover::Config::ConfigurationParser::Parse(doc, config);
    return 0;
}
