// Turns the read document into a Configuration, in a fixed order: a failure keeps what was
// filled before it, so the log and the partial configuration say how far the document was good.
#pragma once

#include <optional>
#include <string>

#include "plover/configuration.h"
#include "plover/configuration_json.h"

namespace plover::Config {

class ConfigurationParser {
public:
    static bool Parse(const ConfigurationJson& json, Configuration& out);
    static ContentType ParseContentType(const std::optional<std::string>& text);

    // Decimal text (surrounding blanks allowed, as the server's tools write them) to a number;
    // false with `error` naming `what` when the text is absent, not a number or out of range.
    static bool ParseInt64(const JsonText& text, const char* what, int64_t& out, std::string& error);
    static bool ParseInt32(const JsonText& text, const char* what, int32_t& out, std::string& error);
    static bool ParseDouble(const JsonText& text, const char* what, double& out, std::string& error);
};

}  // namespace plover::Config
