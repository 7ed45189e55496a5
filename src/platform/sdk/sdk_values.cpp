/*
 * Turns event values into text by their stored type, and shortens secrets to a form that can be
 * logged.
 */
#include "platform/sdk/sdk_values.h"

#include "platform/engine/format.h"

namespace brindle {

std::string SdkValueText(const SdkValue& value) {
    // One overload per variant type gives exact matches, so a bool is not taken for a number.
    struct Visitor {
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return Format("{0}", v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
    };
    return std::visit(Visitor{}, value);
}

std::string MaskSecret(std::string_view secret) {
    if (secret.empty()) return "(none)";
    // Below twelve characters four of them would be a third of the key.
    std::string shown = secret.size() >= 12 ? std::string(secret.substr(0, 4)) : std::string();
    return shown + "\xE2\x80\xA6(" + std::to_string(secret.size()) + ")";
}

}  // namespace brindle
