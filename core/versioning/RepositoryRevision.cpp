/*
 * Turns a repository's revision data into short display texts and registers the record types with
 * the engine's type registry. The texts are built from the fields at each call, with blank fields
 * replaced or left out.
 */
#include "core/versioning/RepositoryRevision.h"

#include "core/utility/StringExtensions.h"
#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Versioning {

using Utility::StringExtensions;

std::string RepositoryRevision::Name() const {
    // A name of spaces alone counts as blank; any other name is returned as stored, without
    // trimming.
    return StringExtensions::IsNullOrWhiteSpace(name) ? std::string(UNKNOWN_NAME) : name;
}

// With index "412", short id "a1b2c3", one changed file and version "1.4.0" the result is "R:412
// SHA:a1b2c3+ (1.4.0)".
std::string RepositoryRevision::DecoratedRevision() const {
    // Checked first: without a short id the index, version and file changes are not shown either.
    if (StringExtensions::IsNullOrWhiteSpace(revision.shortIdentifier)) return std::string(UNKNOWN_REVISION);
    std::string text;
    if (!StringExtensions::IsNullOrWhiteSpace(revision.index)) text += "R:" + revision.index + " ";
    text += "SHA:" + revision.shortIdentifier;
    // The mark directly follows the id, before the space that opens the version part.
    if (HasFileChanges()) text += "+";
    if (!StringExtensions::IsNullOrWhiteSpace(version)) text += " (" + version + ")";
    return text;
}

void FileRecord::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<FileRecord>("FileRecord")
        .Qualified("CorvaneCore.Versioning.FileRecord", "CorvaneCore")
        .Field("file", &FileRecord::file)
        .Field("fileStatus", &FileRecord::fileStatus);
}

// The date is registered as an EngineDateTime, a type with its own RegisterType, and not as plain
// text.
void Revision::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Revision>("Revision")
        .Qualified("CorvaneCore.Versioning.Revision", "CorvaneCore")
        .Field("identifier", &Revision::identifier)
        .Field("index", &Revision::index)
        .Field("shortIdentifier", &Revision::shortIdentifier)
        .Field("date", &Revision::date)
        .Field("author", &Revision::author)
        .Field("message", &Revision::message);
}

void RepositoryRevision::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<RepositoryRevision>("RepositoryRevision")
        .Qualified("CorvaneCore.Versioning.RepositoryRevision", "CorvaneCore")
        .Field("name", &RepositoryRevision::name)
        .Field("version", &RepositoryRevision::version)
        .Field("revision", &RepositoryRevision::revision)
        .Field("fileChanges", &RepositoryRevision::fileChanges);
}

}  // namespace CorvaneCore::Versioning
