// Readable class names for messages and keys: the fully qualified name in dotted form
// ("VAdiva.Modules.Misc.Rotator2d"), as players' logs and stored keys spell it.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace VAdiva::Modules::Utils {

// The demangled name of a type with "::" written as ".".
std::string DemangledTypeName(const std::type_info& type);
std::string DemangledTypeName(std::type_index type);

// The last part of a dotted name ("A.B.Cls<x.y>" gives "Cls<x.y>").
std::string ShortTypeName(std::string_view fullName);

// Specialise for a class whose stored or shown name must not depend on the compiler's
// mangling. A trait rather than a static member, so a subclass never inherits its base's name.
template <class T>
struct TypeNameTrait {
    static std::string Get() { return DemangledTypeName(typeid(T)); }
};

template <class T>
std::string TypeName() {
    return TypeNameTrait<T>::Get();
}

}  // namespace VAdiva::Modules::Utils
