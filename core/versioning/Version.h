#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/persistence/Metadata.h"
#include "core/versioning/EngineDateTime.h"
#include "core/versioning/RepositoryRevision.h"
#include "engine/resources/ScriptableAsset.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Versioning {

// The build's version record, a data record at "Version/Version" written by the build tools. The static getters
// load it on first use (again at each call while it is missing) and answer fixed defaults for a missing record or
// a blank field.
class Version : public engine::ScriptableAsset {
public:
    static constexpr std::string_view VERSION_RESOURCE_PATH = "Version/Version";
    static constexpr std::string_view DEFAULT_PRODUCT_NAME = "Unknown Product";
    static constexpr std::string_view DEFAULT_COMPANY_NAME = "Unknown Company";
    static constexpr std::string_view DEFAULT_BUILD_TARGET = "Unknown Build Target";
    static constexpr std::string_view DEFAULT_SCRIPTING_DEFINE_SYMBOLS = "Unknown Scripting Define Symbols";
    static constexpr std::string_view DEFAULT_ENGINE_VERSION_NAME = "Unknown Engine Version";
    static constexpr std::string_view DEFAULT_VERSION_NAME = "Unknown Version";
    static constexpr std::string_view DEFAULT_PERSISTENCE_VERSION_NAME = "Unknown Persistence Version";
    static constexpr std::string_view DEFAULT_BUILD_TIME = "Unknown Build Time";
    static constexpr std::string_view DEFAULT_BUILD_HOST = "Unknown Host";
    static constexpr double MAX_WAIT_HOURS = 2.0;

    // The loaded record, or null when there is none.
    static Version* GetVersion();

    static std::string ProductName();
    static std::string CompanyName();
    static std::string BuildTarget();
    // As stored (also when empty) when there is a record.
    static std::string ScriptingDefineSymbols();
    static std::string EngineVersionName();
    static std::string VersionName();
    static std::string PersistenceVersionName();
    static std::string BuildHost();
    // Null without a record.
    static const Versioning::RepositoryRevision* RepositoryRevision();
    static const std::vector<Versioning::RepositoryRevision>* PackageRevisions();
    // The primary revision decorated, or "Unknown Revision".
    static std::string Revision();
    // The zero date without a record.
    static Utility::DateTime BuildTime();
    // "Unknown Build Time" for the zero date, else the "s" form.
    static std::string BuildTimeString();
    // The record's metadata when there is a record with a build host; otherwise a new, empty table.
    static Persistence::Metadata Metadata();

    // Same product, target, version name, primary revision id and build host, built less than MAX_WAIT_HOURS apart.
    static bool Equals(const Version* a, const Version* b);
    static bool DateTimesWithinLimit(Utility::DateTime a, Utility::DateTime b, double limit);
    bool Equals(const Version* other) const { return Equals(this, other); }

    // For the build tools.
    void SetVersion(std::string productName, std::string companyName, std::string buildTarget,
                    std::string scriptingDefineSymbols, std::string engineVersionName, std::string versionName,
                    std::string persistenceVersionName, Versioning::RepositoryRevision primaryRevision,
                    std::vector<Versioning::RepositoryRevision> packageRevisions, Utility::DateTime buildTime,
                    std::string buildHost, Persistence::Metadata metadata);

    // The whole record as lines of text (this record's own fields; the symbols are left out).
    std::string ToVersionString() const;
    // prefix + "{name}: {decorated revision}" + "\r\n" per package revision of this record.
    std::string GetPrefixedPackageRevisions(std::string_view prefix) const;

    std::string productName;
    std::string companyName;
    std::string buildTarget;
    std::string scriptingDefineSymbols;
    std::string engineVersionName;
    std::string versionName;
    std::string persistenceVersionName;
    Versioning::RepositoryRevision primaryRevision;
    std::vector<Versioning::RepositoryRevision> packageRevisions;
    Utility::EngineDateTime buildTime;
    std::string buildHost;
    Persistence::Metadata metadata;

private:
    static engine::Ref<Version>& Instance();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Versioning
