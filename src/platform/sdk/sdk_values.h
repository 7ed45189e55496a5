// Values the outside SDKs take as event parameters, their text form, and the masked form in
// which keys appear in logs and in the files the desktop stand-ins write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace brindle {

using SdkValue = std::variant<int64_t, double, std::string, bool>;
// Parameters keep the order they were given in, as the platforms report them.
using SdkParams = std::vector<std::pair<std::string, SdkValue>>;

// "3", "2.5", "text", "True"/"False" (the spelling the game's logs use for flags).
std::string SdkValueText(const SdkValue& value);

// The first four characters and the length ("Q7W2…(32)"), so a log shows which key was used
// without giving it away; short keys show nothing of themselves.
std::string MaskSecret(std::string_view secret);

}  // namespace brindle
