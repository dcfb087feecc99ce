#pragma once

#include <string>
#include <typeinfo>

namespace GameHelper {

// The full, readable name of a type: "Backend::GameController".
std::string typeName(const std::type_info& type);

template <class T> std::string typeNameOf() {
    return typeName(typeid(T));
}

} // namespace GameHelper
