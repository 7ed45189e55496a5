/*
 * Turns numbers into display text. The float overload lets to_chars choose the shortest digits
 * that read back exactly, which fit easily in 32 bytes.
 */
#include "toolkit/scriptable_values/scriptable_value_base.h"

#include <charconv>

namespace VAdiva::Modules::ScriptableValues {

std::string ValueToString(int value) {
    return std::to_string(value);
}

std::string ValueToString(float value) {
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

}  // namespace VAdiva::Modules::ScriptableValues
