#pragma once

#include <functional>
#include <string>
#include <typeinfo>

namespace engine {

class Object;

// How fields written as {resource: path} reach the loaded resources. The resources system installs its own when
// its types are registered (Resources::RegisterTypes), so the registry does not depend on it; with none installed
// resource references read as missing and are written as null.
struct ResourceLinks {
    std::function<Object*(const std::string& path, const std::type_info* want)> load;
    std::function<std::string(const Object* resource)> pathOf;
};

void SetResourceLinks(ResourceLinks links);

}  // namespace engine
