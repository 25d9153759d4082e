/*
 * Registers Metadata with its storage field and hooks in the base class's steps that rebuild the
 * lookup after loading and fill the storage before saving.
 */
#include "core/persistence/Metadata.h"

#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Persistence {

void Metadata::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Metadata, MetadataBase>("Metadata")
        .Qualified("CorvaneCore.Persistence.Metadata", "CorvaneCore")
        .Field("storage", &Metadata::storage)
        .AfterLoad(&MetadataBase::OnAfterDeserialize)
        .BeforeSave(&MetadataBase::OnBeforeSerialize);
}

}  // namespace CorvaneCore::Persistence
