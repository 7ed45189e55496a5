// Composite formatting as the game's texts are written: "{0}", "{1:00}", "{0:0.0}", "{0:N0}",
// "{0:F2}", "{0:D3}", with "{{" and "}}" for literal braces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace brindle {

using FormatArg = std::variant<int64_t, double, std::string>;

std::string FormatArgs(std::string_view fmt, const std::vector<FormatArg>& args);

template <class T>
FormatArg ToFormatArg(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return std::string(v ? "True" : "False");
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<int64_t>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(v);
    } else {
        return std::string(std::string_view(v));
    }
}

template <class... A>
std::string Format(std::string_view fmt, const A&... args) {
    return FormatArgs(fmt, std::vector<FormatArg>{ToFormatArg(args)...});
}

// One value with a numeric format spec ("00", "0.0", "N0", "F1"...).
std::string FormatValue(const FormatArg& value, std::string_view spec);

// Helpers used across the code base.
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
std::string Trim(std::string_view s);
std::vector<std::string> Split(std::string_view s, char sep);
bool StartsWith(std::string_view s, std::string_view prefix);
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);

}  // namespace brindle
