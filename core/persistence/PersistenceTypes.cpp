/*
 * Adds the persistence package's records to a type registry, handing the same registry to each
 * type's own registration; Storage goes in ahead of SerializableStorage, which names it as its
 * base.
 */
#include "core/persistence/PersistenceTypes.h"

#include "core/persistence/Metadata.h"
#include "core/persistence/MetadataBase.h"
#include "core/persistence/SerializableStorage.h"
#include "core/persistence/Storage.h"

namespace CorvaneCore::Persistence {

void RegisterPersistenceTypes(engine::TypeRegistry& registry) {
    Storage::RegisterType(registry);
    SerializableStorage::InternalStorage::RegisterType(registry);
    SerializableStorage::RegisterType(registry);

    MetadataBase::RegisterType(registry);
    MetadataBase::Data::RegisterType(registry);
    Metadata::RegisterType(registry);
}

}  // namespace CorvaneCore::Persistence
