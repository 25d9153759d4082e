/*
 * Gives access to the build's version record through static getters and also fills, compares and
 * prints such records. The getters go through GetVersion, which loads the record into one shared
 * reference and then reuses it, and they fall back to defaults when nothing could be loaded. The
 * instance methods work on the fields of their own record, with no link to the shared one. Nothing
 * here locks the shared reference.
 */
#include "core/versioning/Version.h"

#include "core/utility/StringExtensions.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/resources/Resources.h"

namespace CorvaneCore::Versioning {
namespace {

using Utility::StringExtensions;

// Takes a pointer so that a missing record, passed as null, and a blank field end in the same
// fallback. A field that is not blank is returned untrimmed.
std::string OrDefault(const std::string* field, std::string_view fallback) {
    if (!field || StringExtensions::IsNullOrWhiteSpace(*field)) return std::string(fallback);
    return *field;
}

}  // namespace

// Returned by reference so that GetVersion can fill it in place; the reference starts out empty.
engine::Ref<Version>& Version::Instance() {
    static engine::Ref<Version> instance;
    return instance;
}

Version* Version::GetVersion() {
    engine::Ref<Version>& instance = Instance();
    // Loads only while the reference is empty, so once a record is found, later calls return that
    // same object.
    if (!instance) instance = engine::Resources::Load<Version>(VERSION_RESOURCE_PATH);
    return instance.Get();
}

std::string Version::ProductName() {
    Version* v = GetVersion();
    // v is tested before the field's address is taken, since there is no field to point at without
    // a record.
    return OrDefault(v ? &v->productName : nullptr, DEFAULT_PRODUCT_NAME);
}
std::string Version::CompanyName() {
    Version* v = GetVersion();
    return OrDefault(v ? &v->companyName : nullptr, DEFAULT_COMPANY_NAME);
}
std::string Version::BuildTarget() {
    Version* v = GetVersion();
    return OrDefault(v ? &v->buildTarget : nullptr, DEFAULT_BUILD_TARGET);
}
std::string Version::ScriptingDefineSymbols() {
    Version* v = GetVersion();
    // Does not use OrDefault: an empty symbol list is a valid answer and must stay distinct from a
    // missing record.
    return v ? v->scriptingDefineSymbols : std::string(DEFAULT_SCRIPTING_DEFINE_SYMBOLS);
}
std::string Version::EngineVersionName() {
    Version* v = GetVersion();
    return OrDefault(v ? &v->engineVersionName : nullptr, DEFAULT_ENGINE_VERSION_NAME);
}
std::string Version::VersionName() {
    Version* v = GetVersion();
    return OrDefault(v ? &v->versionName : nullptr, DEFAULT_VERSION_NAME);
}
std::string Version::PersistenceVersionName() {
    Version* v = GetVersion();
    return OrDefault(v ? &v->persistenceVersionName : nullptr, DEFAULT_PERSISTENCE_VERSION_NAME);
}
std::string Version::BuildHost() {
    Version* v = GetVersion();
    return OrDefault(v ? &v->buildHost : nullptr, DEFAULT_BUILD_HOST);
}

// The pointer leads into the shared record, so callers must check it for null and must not delete
// it.
const Versioning::RepositoryRevision* Version::RepositoryRevision() {
    Version* v = GetVersion();
    return v ? &v->primaryRevision : nullptr;
}

const std::vector<Versioning::RepositoryRevision>* Version::PackageRevisions() {
    Version* v = GetVersion();
    return v ? &v->packageRevisions : nullptr;
}

std::string Version::Revision() {
    const Versioning::RepositoryRevision* r = RepositoryRevision();
    // DecoratedRevision gives the same "Unknown Revision" for a record without a short id, so
    // callers cannot tell the two cases apart.
    return r ? r->DecoratedRevision() : std::string(Versioning::RepositoryRevision::UNKNOWN_REVISION);
}

// The zero date also comes back when there is a record but its stored time does not parse.
Utility::DateTime Version::BuildTime() {
    Version* v = GetVersion();
    return v ? v->buildTime.Date() : Utility::EngineDateTime::ZeroDate();
}

std::string Version::BuildTimeString() {
    Utility::DateTime time = BuildTime();
    // Relies on BuildTime using the zero date for both a missing record and an unreadable time;
    // both end in the default text.
    if (time == Utility::EngineDateTime::ZeroDate()) return std::string(DEFAULT_BUILD_TIME);
    return Utility::EngineDateTime::Format(time);
}

// The build host decides whether the metadata counts. A record without one yields an empty table,
// and the warning appears only if entries are really being dropped, at each such call.
Persistence::Metadata Version::Metadata() {
    Version* v = GetVersion();
    if (v && !StringExtensions::IsNullOrWhiteSpace(v->buildHost)) return v->metadata;
    // A record without a build host hides its metadata; say so, since this silently turns the launcher off.
    if (v && v->metadata.LookupIfCreated() && v->metadata.LookupIfCreated()->Count() > 0)
        engine::Logger::Warning("The version record has no build host: its build metadata is ignored.");
    return Persistence::Metadata();
}

bool Version::DateTimesWithinLimit(Utility::DateTime a, Utility::DateTime b, double limit) {
    // Strictly less: with a limit of 2.0, dates exactly two hours apart are outside it. The order
    // of a and b does not matter.
    return Utility::EngineDateTime::HoursBetween(a, b) < limit;
}

// Null equals nothing, not even another null. Company, symbols, engine and persistence versions,
// packages and metadata are not compared, so records that differ only there count as equal. Builds
// at 10:00:00 and 11:59:59 can match, while 10:00:00 and 12:00:00 cannot. Two unreadable build
// times both become the zero date and so lie within the limit.
bool Version::Equals(const Version* a, const Version* b) {
    if (!a || !b) return false;
    // The primary revision is compared by its id: two loads of the same record are equal.
    return a->productName == b->productName && a->buildTarget == b->buildTarget && a->versionName == b->versionName &&
           a->primaryRevision.revision.identifier == b->primaryRevision.revision.identifier &&
           a->buildHost == b->buildHost &&
           DateTimesWithinLimit(a->buildTime.Date(), b->buildTime.Date(), MAX_WAIT_HOURS);
}

// Replaces all the data fields of this record. The arguments are taken by value and moved into
// place, so a caller can hand over its own strings and lists without a further copy.
void Version::SetVersion(std::string product, std::string company, std::string target, std::string symbols,
                         std::string engineVersion, std::string version, std::string persistenceVersion,
                         Versioning::RepositoryRevision primary, std::vector<Versioning::RepositoryRevision> packages,
                         Utility::DateTime time, std::string host, Persistence::Metadata data) {
    productName = std::move(product);
    companyName = std::move(company);
    buildTarget = std::move(target);
    scriptingDefineSymbols = std::move(symbols);
    engineVersionName = std::move(engineVersion);
    versionName = std::move(version);
    persistenceVersionName = std::move(persistenceVersion);
    primaryRevision = std::move(primary);
    packageRevisions = std::move(packages);
    // Goes through SetDate because the field holds text; this keeps it in the one form that Date
    // can read.
    buildTime.SetDate(time);
    buildHost = std::move(host);
    metadata = std::move(data);
}

std::string Version::GetPrefixedPackageRevisions(std::string_view prefix) const {
    std::string text;
    // Every entry, the last one included, ends with its own line break; without packages the
    // result is empty.
    for (auto& package : packageRevisions) text += std::string(prefix) + package.NamedDecoratedRevision() + "\r\n";
    return text;
}

// Reads the fields directly, so a blank product or host prints as blank and not as an "Unknown"
// default; only the revisions bring their own fallback texts. The package block ends its own
// lines, which is why the build time follows it without a separator. An unreadable build time
// prints as 0001-01-01T00:00:00, unlike in BuildTimeString.
std::string Version::ToVersionString() const {
    return productName + "\n" + companyName + "\nPlatform: " + buildTarget + "\nBuild Host: " + buildHost +
           "\nEngine: " + engineVersionName + "\nVersion: " + versionName +
           "\nPersistence-Version: " + persistenceVersionName + "\nRevision: " + primaryRevision.DecoratedRevision() +
           "\n" + GetPrefixedPackageRevisions("  ") + Utility::EngineDateTime::Format(buildTime.Date()) +
           "\nMetadata:" + metadata.ToString();
}

// ScriptableAsset is named as the base to match the class declaration. A new data field has to be
// added here as well as in the class and in SetVersion.
void Version::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Version, engine::ScriptableAsset>("Version")
        .Qualified("CorvaneCore.Versioning.Version", "CorvaneCore")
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
