#pragma once

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore {

// The library's component, asset and enumeration types, by the names scene data uses.
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace CorvaneCore
