#include "core/persistence/PersistenceTypes.h"

#include "core/persistence/Metadata.h"
#include "core/persistence/SerializableStorage.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Persistence {

void RegisterPersistenceTypes(engine::TypeRegistry& registry) {
    constexpr const char* MODULE = "CorvaneCore";
    registry.Register<Storage>("Storage").Qualified("CorvaneCore.Persistence.Storage", MODULE);
    registry.Register<SerializableStorage::InternalStorage>("SerializableStorage.InternalStorage")
        .Qualified("CorvaneCore.Persistence.SerializableStorage+InternalStorage", MODULE)
        .Field("key", &SerializableStorage::InternalStorage::key)
        .Field("value", &SerializableStorage::InternalStorage::value);
    registry.Register<SerializableStorage, Storage>("SerializableStorage")
        .Qualified("CorvaneCore.Persistence.SerializableStorage", MODULE)
        .Field("internalStorage", &SerializableStorage::internalStorage)
        .AfterLoad(&SerializableStorage::OnAfterDeserialize)
        .BeforeSave(&SerializableStorage::OnBeforeSerialize);

    registry.Register<MetadataBase>("MetadataBase").Qualified("CorvaneCore.Persistence.MetadataBase", MODULE);
    registry.Register<MetadataBase::Data>("MetadataBase.Data")
        .Qualified("CorvaneCore.Persistence.MetadataBase+Data", MODULE)
        .Field("type", &MetadataBase::Data::type)
        .Field("value", &MetadataBase::Data::value);
    registry.Register<Metadata, MetadataBase>("Metadata")
        .Qualified("CorvaneCore.Persistence.Metadata", MODULE)
        .Field("storage", &Metadata::storage)
        .AfterLoad(&MetadataBase::OnAfterDeserialize)
        .BeforeSave(&MetadataBase::OnBeforeSerialize);
}

}  // namespace CorvaneCore::Persistence
