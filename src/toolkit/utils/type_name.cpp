/*
 * Turns mangled type names into the dotted spelling. Both DemangledTypeName overloads go through
 * DottedDemangle, while ShortTypeName expects a name that is already dotted.
 */
#include "toolkit/utils/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace VAdiva::Modules::Utils {

namespace {
std::string DottedDemangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    // A name that cannot be demangled is kept in its mangled form.
    std::string name = status == 0 && raw ? std::string(raw.get()) : std::string(mangled);
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            // Skips the second colon of the pair.
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}
}  // namespace

std::string DemangledTypeName(const std::type_info& type) {
    return DottedDemangle(type.name());
}

std::string DemangledTypeName(std::type_index type) {
    return DottedDemangle(type.name());
}

std::string ShortTypeName(std::string_view fullName) {
    // Dots inside template arguments belong to the arguments, not to the class's own path.
    std::string_view head = fullName.substr(0, fullName.find('<'));
    // For "A.B.Cls<x.y>" the last dot of the head is at 3; cutting the full name after it keeps
    // the arguments.
    size_t dot = head.rfind('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

}  // namespace VAdiva::Modules::Utils
