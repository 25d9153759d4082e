/*
 * Registers the file status enum with its name table, then hands the registry to each versioning
 * type's own RegisterType in turn, so a new type needs its call added here.
 */
#include "core/versioning/VersioningTypes.h"

#include "core/versioning/EngineDateTime.h"
#include "core/versioning/RepositoryRevision.h"
#include "core/versioning/Version.h"
#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Versioning {

void RegisterVersioningTypes(engine::TypeRegistry& registry) {
    registry.Enum<FileStatus>("FileStatus", FILE_STATUS_NAMES);
    Utility::EngineDateTime::RegisterType(registry);
    FileRecord::RegisterType(registry);
    Versioning::Revision::RegisterType(registry);
    RepositoryRevision::RegisterType(registry);
    Version::RegisterType(registry);
}

}  // namespace CorvaneCore::Versioning
