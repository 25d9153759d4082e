/*
 * Checks how a build record becomes text, how the static getters find it and what they answer
 * without it, when two records count as equal, and how date-times are read and printed. Records
 * are filled in memory by SetVersion, or found by the static getters, which look in the resources.
 * A TempResources object puts its own files in place of those resources, so a test creates it
 * before calling a getter. Dates pass through the same sortable text form in the record, in its
 * printed text and in the helper At.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/CoreTypes.h"
#include "core/persistence/TempResources.h"
#include "core/versioning/Version.h"
#include "engine/EngineTypes.h"
#include "engine/core/Object.h"
#include "engine/registry/TypeInfo.h"
#include "support/EngineFixture.h"

namespace {

using CorvaneCore::Persistence::Metadata;
using CorvaneCore::Utility::DateTime;
using CorvaneCore::Utility::EngineDateTime;
using CorvaneCore::Versioning::FileStatus;
using CorvaneCore::Versioning::RepositoryRevision;
using CorvaneCore::Versioning::Version;
using engine::LogLevel;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. Bad text therefore
// marks the test as failed, names the text, and lets the test run on.
DateTime At(const char* text) {
    DateTime t;
    EXPECT_TRUE(EngineDateTime::TryParse(text, t)) << text;
    return t;
}

// Builds one repository's revision. The full identifier is the short one with "000" added, so the
// two differ and the golden text shows which is printed. A change adds one modified file, which
// the text marks with "+" after the SHA.
RepositoryRevision Revision(const char* name, const char* index, const char* shortId, const char* version,
                            bool changes) {
    RepositoryRevision r;
    r.name = name;
    r.version = version;
    r.revision.index = index;
    r.revision.shortIdentifier = shortId;
    r.revision.identifier = std::string(shortId) + "000";
    if (changes) r.fileChanges.push_back({"src/a.cpp", FileStatus::Modified});
    return r;
}

class VersionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // Overriding SetUp hides the base version, so it is called explicitly; the fixture's own
        // preparation would be skipped otherwise.
        EngineTest::SetUp();
        engine::RegisterEngineTypes(engine::TypeRegistry::Get());
        CorvaneCore::RegisterCoreTypes(engine::TypeRegistry::Get());
    }
};

TEST_F(VersionTest, VersionTextMatchesTheGoldenText) {
    Metadata metadata;
    metadata.Lookup().Set("CorvaneLauncher", {"bool", "True"});
    metadata.Lookup().Set("Ratio", {"float32", "0.25"});
    Version version;
    version.SetVersion("P", "C", "Android", "SYMBOLS", "E 1.0", "1.4", "1",
                       Revision("Ulorra", "412", "9f3c2ab", "1.4", true),
                       {Revision("CorvaneCore", "88", "ab12cd3", "2.0", false), Revision("", "", "", "", false)},
                       At("2020-05-17T13:04:09"), "ci-01", metadata);
    // Pins the exact bytes. The package lines end in "\r\n" and the others in "\n", so an editor
    // or a refactoring that unifies line ends breaks the match. The define symbols do not appear,
    // and metadata shows values without their types.
    const std::string golden = "P\n"
                               "C\n"
                               "Platform: Android\n"
                               "Build Host: ci-01\n"
                               "Engine: E 1.0\n"
                               "Version: 1.4\n"
                               "Persistence-Version: 1\n"
                               "Revision: R:412 SHA:9f3c2ab+ (1.4)\n"
                               "  CorvaneCore: R:88 SHA:ab12cd3 (2.0)\r\n"
                               "  Unknown Repository: Unknown Revision\r\n"
                               "2020-05-17T13:04:09\n"
                               "Metadata:\n"
                               " CorvaneLauncher: True\n"
                               " Ratio: 0.25\n";
    EXPECT_EQ(version.ToVersionString(), golden);

    // Without packages the build time follows the revision line; without metadata the text ends after "Metadata:".
    Version bare;
    // A revision without index and version prints only its SHA part: no "R:" and no brackets.
    bare.SetVersion("P", "C", "T", "", "E", "V", "1", Revision("R", "", "abc", "", false), {},
                    At("2001-02-03T04:05:06"), "h", Metadata());
    EXPECT_EQ(bare.ToVersionString(), "P\nC\nPlatform: T\nBuild Host: h\nEngine: E\nVersion: V\nPersistence-Version: "
                                      "1\nRevision: SHA:abc\n"
                                      "2001-02-03T04:05:06\nMetadata:\n");
}

TEST_F(VersionTest, GettersAnswerDefaultsWithoutARecord) {
    // Stays without files at first, so the getters find no record. Text getters answer with an
    // "Unknown" phrase, the pointer getters with null, and BuildTime with the zero date.
    testsupport::TempResources empty;
    EXPECT_EQ(Version::GetVersion(), nullptr);
    EXPECT_EQ(Version::ProductName(), "Unknown Product");
    EXPECT_EQ(Version::CompanyName(), "Unknown Company");
    EXPECT_EQ(Version::BuildTarget(), "Unknown Build Target");
    EXPECT_EQ(Version::ScriptingDefineSymbols(), "Unknown Scripting Define Symbols");
    EXPECT_EQ(Version::EngineVersionName(), "Unknown Engine Version");
    EXPECT_EQ(Version::VersionName(), "Unknown Version");
    EXPECT_EQ(Version::PersistenceVersionName(), "Unknown Persistence Version");
    EXPECT_EQ(Version::BuildHost(), "Unknown Host");
    EXPECT_EQ(Version::Revision(), "Unknown Revision");
    EXPECT_EQ(Version::RepositoryRevision(), nullptr);
    EXPECT_EQ(Version::PackageRevisions(), nullptr);
    EXPECT_EQ(Version::BuildTime(), EngineDateTime::ZeroDate());
    EXPECT_EQ(Version::BuildTimeString(), "Unknown Build Time");
    // Asking for metadata does not create a lookup as a side effect.
    EXPECT_EQ(Version::Metadata().LookupIfCreated(), nullptr);

    // The record is looked for again at the next call.
    empty.Write("Version/Version.yaml", "type: Version\nproductName: Late\n");
    // Passing here means the earlier failures were not remembered; a cached miss would still
    // answer "Unknown Product".
    EXPECT_EQ(Version::ProductName(), "Late");
}

TEST_F(VersionTest, BlankFieldsAndABlankHostFallBack) {
    testsupport::TempResources resources;
    // The text begins at the left margin because a raw string keeps its indentation, which carries
    // meaning in YAML. A version name of blanks and a build time in another date form are both
    // present but unusable, so their getters must fall back as if they were missing.
    resources.Write("Version/Version.yaml", R"(type: Version
productName: Ulorra
versionName: "   "
scriptingDefineSymbols: ""
buildTime: {value: "17.05.2020 13:04"}
buildHost: " "
metadata:
  storage:
    internalStorage:
      - {key: CorvaneLauncher, value: '{"type":"bool","value":"True"}'}
)");
    EXPECT_EQ(Version::ProductName(), "Ulorra");
    EXPECT_EQ(Version::VersionName(), "Unknown Version");
    EXPECT_EQ(Version::ScriptingDefineSymbols(), "");
    EXPECT_EQ(Version::BuildTimeString(), "Unknown Build Time");
    EXPECT_EQ(Version::Revision(), "Unknown Revision");
    // Guards the dereference in the next check.
    ASSERT_NE(Version::GetVersion(), nullptr);
    // The key is stored as "CorvaneLauncher" and found in lower case, so the lookup ignores case.
    EXPECT_TRUE(Version::GetVersion()->metadata.ContainsKey("corvanelauncher"));
    // The entries are there, but a record without a build host hides them.
    EXPECT_FALSE(Version::Metadata().ContainsKey("CorvaneLauncher"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no build host"));
}

TEST_F(VersionTest, TheShippedRecordLoadsWithTheLauncherKey) {
    // No TempResources here, so the getters read the record that comes with the assets.
    ASSERT_NE(Version::GetVersion(), nullptr);
    EXPECT_EQ(Version::ProductName(), "Ulorra");
    EXPECT_EQ(Version::CompanyName(), "Corvane");
    EXPECT_EQ(Version::BuildTarget(), "Android");
    // Build time and revision change with the build, so the test asks only that they are known,
    // not what they are.
    EXPECT_NE(Version::BuildTimeString(), "Unknown Build Time");
    EXPECT_NE(Version::Revision(), "Unknown Revision");
    ASSERT_NE(Version::PackageRevisions(), nullptr);
    EXPECT_EQ(Version::PackageRevisions()->size(), 1u);
    // The launcher shows after the splash in the shipped build.
    Metadata metadata = Version::Metadata();
    EXPECT_TRUE(metadata.ContainsKey("CorvaneLauncher"));
}

TEST_F(VersionTest, EqualityAndTimeLimits) {
    DateTime base = At("2020-05-17T10:00:00");
    // The limit itself is excluded: 119 minutes pass and exactly 2 hours do not. The third call
    // swaps the arguments, since the distance counts in either direction.
    EXPECT_TRUE(Version::DateTimesWithinLimit(base, base + std::chrono::minutes(119), Version::MAX_WAIT_HOURS));
    EXPECT_FALSE(Version::DateTimesWithinLimit(base, base + std::chrono::hours(2), Version::MAX_WAIT_HOURS));
    EXPECT_TRUE(Version::DateTimesWithinLimit(base + std::chrono::minutes(119), base, Version::MAX_WAIT_HOURS));

    Version a, b;
    a.SetVersion("P", "C", "T", "", "E", "1", "1", Revision("R", "1", "abc", "", false), {}, base, "h", Metadata());
    // Differs from the first record in company, symbols, engine and persistence version, and was
    // built 90 minutes later, which is still inside the two-hour limit.
    b.SetVersion("P", "Other", "T", "S", "E2", "1", "2", Revision("R", "1", "abc", "", false), {},
                 base + std::chrono::minutes(90), "h", Metadata());
    // Loaded separately, the same revision compares equal; company, engine and persistence versions are not compared.
    EXPECT_TRUE(Version::Equals(&a, &b));
    EXPECT_FALSE(Version::Equals(&a, nullptr));
    // The version name does take part: changing it alone ends the equality.
    b.versionName = "2";
    EXPECT_FALSE(a.Equals(&b));
}

TEST_F(VersionTest, DateTimesReadOnlyTheSortableForm) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Covers the edges of the form: 29 February exists in 2020 but not in 2019, there is no month
    // 13, hour 24 is refused although 23:59:59 is accepted, and a blank in place of the "T" is
    // enough to fail.
    const Case cases[] = {
        {"2020-05-17T13:04:09", true},  {"0001-01-01T00:00:00", true},  {"2020-02-29T23:59:59", true},
        {"2019-02-29T00:00:00", false}, {"2020-05-17 13:04:09", false}, {"2020-13-01T00:00:00", false},
        {"2020-05-17T24:00:00", false}, {"05/17/2020 13:04:09", false}, {"", false}};
    for (const Case& c : cases) {
        DateTime t;
        EXPECT_EQ(EngineDateTime::TryParse(c.text, t), c.ok) << c.text;
        // Only accepted text is formatted again; it must come back unchanged, so reading and
        // printing are exact opposites.
        if (c.ok) {
            EXPECT_EQ(EngineDateTime::Format(t), c.text);
        }
    }
    EngineDateTime stored;
    stored.SetDate(At("2020-05-17T13:04:09") + std::chrono::seconds(0));
    EXPECT_EQ(stored.value, "2020-05-17T13:04:09");
    // The date is held as text and parsed when asked for, so any text can be stored and bad text
    // shows up only here, as the zero date.
    stored.value = "garbage";
    EXPECT_EQ(stored.Date(), EngineDateTime::ZeroDate());
}

}  // namespace

namespace {

// Formats as a build-time line or a log stamp asks for them; names and separators never follow the machine's
// locale.
TEST_F(VersionTest, DateTimesFormatByPattern) {
    EngineDateTime time;
    // Day 7 and hour 13 are chosen to tell patterns apart: "d" style gives 7 where "dd" gives 07,
    // and "h" gives 1 where "HH" gives 13.
    time.value = "2020-05-07T13:04:09";
    struct Case {
        const char* format;
        const char* text;
    };
    // A single letter names a whole standard format, so "d" prints the full date; "%d" asks for
    // the day number alone. Text in quotes or after a backslash is copied as it stands, as in
    // "Thursday at 13h".
    const Case cases[] = {
        {"s", "2020-05-07T13:04:09"},
        {"u", "2020-05-07 13:04:09Z"},
        {"o", "2020-05-07T13:04:09.0000000Z"},
        {"d", "05/07/2020"},
        {"D", "Thursday, 07 May 2020"},
        {"G", "05/07/2020 13:04:09"},
        {"", "05/07/2020 13:04:09"},
        {"t", "13:04"},
        {"M", "May 07"},
        {"R", "Thu, 07 May 2020 13:04:09 GMT"},
        {"yyyy-MM-dd HH:mm", "2020-05-07 13:04"},
        {"d MMM yy, h:mm tt", "7 May 20, 1:04 PM"},
        {"dddd 'at' HH\\h", "Thursday at 13h"},
        {"%d", "7"},
        {"yyyyMMdd-HHmmss.fff", "20200507-130409.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(time.ToString(c.format), c.text) << "format \"" << c.format << "\"";
    // This local capture hides the fixture's member of the same name, so the check below looks
    // only at lines written from here on.
    engine::LogCapture log;
    // An unknown format is reported and the sortable form is printed instead, so the caller still
    // gets a readable time.
    EXPECT_EQ(time.ToString("Q"), "2020-05-07T13:04:09");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unknown date-time format \"Q\""));
    time.value = "not a date";
    // Text that is no date formats as the zero date, in the requested pattern.
    EXPECT_EQ(time.ToString("yyyy-MM-dd"), "0001-01-01");
}

}  // namespace
