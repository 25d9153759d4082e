#pragma once

#include <string>
#include <typeinfo>

namespace CorvaneCore::Utility {

// A type's own name without namespaces, pointers or qualifiers ("Transform" for engine::Transform*).
std::string TypeDisplayName(const std::type_info& type);

}  // namespace CorvaneCore::Utility
