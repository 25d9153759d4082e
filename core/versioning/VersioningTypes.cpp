#include "core/versioning/VersioningTypes.h"

#include "core/versioning/Version.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Versioning {

void RegisterVersioningTypes(engine::TypeRegistry& registry) {
    constexpr const char* MODULE = "CorvaneCore";
    using Utility::EngineDateTime;
    registry.Enum<FileStatus>("FileStatus", {{"Unknown", 0}, {"Modified", 1}, {"Added", 2}, {"Deleted", 3},
                                             {"Renamed", 4}, {"Copied", 5}, {"Untracked", 6}});
    registry.Register<EngineDateTime>("EngineDateTime")
        .Qualified("CorvaneCore.Utility.EngineDateTime", MODULE)
        .Field("value", &EngineDateTime::value);
    registry.Register<FileRecord>("FileRecord")
        .Qualified("CorvaneCore.Versioning.FileRecord", MODULE)
        .Field("file", &FileRecord::file)
        .Field("fileStatus", &FileRecord::fileStatus);
    registry.Register<Versioning::Revision>("Revision")
        .Qualified("CorvaneCore.Versioning.Revision", MODULE)
        .Field("identifier", &Revision::identifier)
        .Field("index", &Revision::index)
        .Field("shortIdentifier", &Revision::shortIdentifier)
        .Field("date", &Revision::date)
        .Field("author", &Revision::author)
        .Field("message", &Revision::message);
    registry.Register<RepositoryRevision>("RepositoryRevision")
        .Qualified("CorvaneCore.Versioning.RepositoryRevision", MODULE)
        .Field("name", &RepositoryRevision::name)
        .Field("version", &RepositoryRevision::version)
        .Field("revision", &RepositoryRevision::revision)
        .Field("fileChanges", &RepositoryRevision::fileChanges);
    registry.Register<Version, engine::ScriptableAsset>("Version")
        .Qualified("CorvaneCore.Versioning.Version", MODULE)
        .Field("productName", &Version::productName)
        .Field("companyName", &Version::companyName)
        .Field("buildTarget", &Version::buildTarget)
        .Field("scriptingDefineSymbols", &Version::scriptingDefineSymbols)
        .Field("engineVersionName", &Version::engineVersionName)
        .Field("versionName", &Version::versionName)
        .Field("persistenceVersionName", &Version::persistenceVersionName)
        .Field("primaryRevision", &Version::primaryRevision)
        .Field("packageRevisions", &Version::packageRevisions)
        .Field("buildTime", &Version::buildTime)
        .Field("buildHost", &Version::buildHost)
        .Field("metadata", &Version::metadata);
}

}  // namespace CorvaneCore::Versioning
