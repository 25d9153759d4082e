#pragma once

#include <unordered_map>

namespace engine {

class Object;

// Maps copied objects and components to their copies, for references inside a copied tree.
using RemapTable = std::unordered_map<const Object*, Object*>;

}  // namespace engine
