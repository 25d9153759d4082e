#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/versioning/EngineDateTime.h"
#include "engine/registry/EnumNames.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Versioning {

enum class FileStatus { Unknown = 0, Modified = 1, Added = 2, Deleted = 3, Renamed = 4, Copied = 5, Untracked = 6 };
inline constexpr engine::EnumName<FileStatus> FILE_STATUS_NAMES[] = {
    {FileStatus::Unknown, "Unknown"},    {FileStatus::Modified, "Modified"}, {FileStatus::Added, "Added"},
    {FileStatus::Deleted, "Deleted"},    {FileStatus::Renamed, "Renamed"},   {FileStatus::Copied, "Copied"},
    {FileStatus::Untracked, "Untracked"}};

// A path changed and not committed when the build was made.
struct FileRecord {
    std::string file;
    FileStatus fileStatus = FileStatus::Unknown;
    static void RegisterType(engine::TypeRegistry& registry);
};

struct Revision {
    std::string identifier;  // the full revision id
    std::string index;       // a running revision number
    std::string shortIdentifier;
    Utility::EngineDateTime date;
    std::string author;
    std::string message;

    const std::string& Index() const { return index; }
    const std::string& ShortIdentifier() const { return shortIdentifier; }
    static void RegisterType(engine::TypeRegistry& registry);
};

// The source revision of the product or of one package.
struct RepositoryRevision {
    static constexpr std::string_view UNKNOWN_NAME = "Unknown Repository";
    static constexpr std::string_view UNKNOWN_VERSION = "Unknown Version";
    static constexpr std::string_view UNKNOWN_REVISION = "Unknown Revision";

    std::string name;
    std::string version;
    Versioning::Revision revision;
    std::vector<FileRecord> fileChanges;

    // The name, or "Unknown Repository" when blank.
    std::string Name() const;
    // "R:{index} SHA:{short id}+ ({version})": the index part without an index, "+" without file changes and the
    // version part without a version are left out; "Unknown Revision" without a short id.
    std::string DecoratedRevision() const;
    // "{Name}: {DecoratedRevision}".
    std::string NamedDecoratedRevision() const { return Name() + ": " + DecoratedRevision(); }
    bool HasFileChanges() const { return !fileChanges.empty(); }
    const std::vector<FileRecord>& FileChanges() const { return fileChanges; }
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Versioning
