// Readable type names ("Qorv.Engine.Layer.GameLayer") for messages that name a type.
#pragma once
#include <string>
#include <typeinfo>

namespace hx {
std::string DemangledName(const std::type_info& type);  // "::" becomes "."
template <class T>
std::string TypeNameOf() {
    return DemangledName(typeid(T));
}
}  // namespace hx
