#pragma once

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Persistence {

// The stored records of the persistence package (storages, build metadata).
void RegisterPersistenceTypes(engine::TypeRegistry& registry);

}  // namespace CorvaneCore::Persistence
