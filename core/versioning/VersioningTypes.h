#pragma once

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Versioning {

// The version record and its parts.
void RegisterVersioningTypes(engine::TypeRegistry& registry);

}  // namespace CorvaneCore::Versioning
