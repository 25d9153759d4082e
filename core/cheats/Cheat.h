#pragma once

#include <string>

#include "engine/registry/TypeInfo.h"

namespace CorvaneCore::Cheats {

// A developer cheat: a registered method with a display name and a category.
struct Cheat {
    Cheat(std::string name, std::string category, const engine::TypeInfo& declaringType,
          const engine::MethodInfo& method)
        : Name(std::move(name)),
          Category(std::move(category)),
          Location((declaringType.fullName.empty() ? declaringType.name : declaringType.fullName) + "." + method.name),
          methodInfo(&method) {}

    std::string Name;
    std::string Category;
    // The declaring type's full name, ".", the method's name.
    std::string Location;
    const engine::MethodInfo* methodInfo;
};

}  // namespace CorvaneCore::Cheats
