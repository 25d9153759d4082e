/*
 * Covers a metadata table whose entries each hold a type name and a value as text, and which
 * converts them when they are asked for. Most tests put one entry straight into the lookup and
 * read it as some C++ type. The others go through storage, where each entry is a key with a JSON
 * text, to check loading, skipping of bad entries, and saving. The type registry is filled in
 * SetUp because record types and the storage fields are found through it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/CoreTypes.h"
#include "core/persistence/Metadata.h"
#include "core/versioning/RepositoryRevision.h"
#include "engine/EngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/registry/YamlIo.h"
#include "engine/serialization/JsonSerializer.h"
#include "support/EngineFixture.h"

namespace {

using CorvaneCore::Persistence::Metadata;
using CorvaneCore::Persistence::MetadataBase;
using engine::LogLevel;

class MetadataTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterEngineTypes(engine::TypeRegistry::Get());
        CorvaneCore::RegisterCoreTypes(engine::TypeRegistry::Get());
    }

    // A table as the build tools store it: {key, JSON of the entry} pairs, read as data records are.
    Metadata Load(const std::string& yaml) {
        engine::ReadContext ctx;
        ctx.file = "metadata";
        YAML::Node node;
        EXPECT_TRUE(engine::ParseYaml(yaml, ctx, node));
        Metadata metadata;
        // The type is looked up by its C++ type id, so this depends on RegisterCoreTypes having
        // run in SetUp.
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeid(Metadata));
        EXPECT_NE(type, nullptr);
        EXPECT_TRUE(engine::TypeRegistry::Get().ReadFields(*type, &metadata, node, ctx));
        EXPECT_TRUE(ctx.Ok());
        return metadata;
    }

    static Metadata With(const std::string& type, const std::string& value) {
        Metadata m;
        // Writes to the lookup directly, past the storage and its JSON, so a test of conversion
        // cannot fail for a reason of loading.
        m.Lookup().Set("Key", MetadataBase::Data{type, value});
        return m;
    }
};

TEST_F(MetadataTest, ValuesConvertByTheTableOfValueKinds) {
    struct Case {
        const char* type;
        const char* value;
        const char* asType;  // which TryGetValue is asked
        bool ok;
        const char* text;  // the converted value's text form when ok
    };
    // Small integers are held as int32: "int16" can be read as int32 but not as int16, and uint32
    // does the same for values that fit. A char is held as a string. Otherwise the kinds must
    // match exactly, so uint64 is no int32 and float64 is no float, even when the number itself
    // would fit.
    const Case cases[] = {
        {"bool", "true", "bool", true, "True"},    {"bool", "  FALSE ", "bool", true, "False"},
        {"bool", "true", "string", false, ""},     {"string", "x", "string", true, "x"},
        {"string", "x", "bool", false, ""},        {"char", "y", "string", true, "y"},
        {"int8", "-5", "int32", true, "-5"},       {"int16", "12", "int32", true, "12"},
        {"int16", "12", "int16", false, ""},       {"uint32", "7", "int32", true, "7"},
        {"int32", " +9 ", "int32", true, "9"},     {"int64", "9000000000", "int64", true, "9000000000"},
        {"uint64", "5", "int32", false, ""},       {"float32", "0.1", "float", true, "0.1"},
        {"float32", "1e3", "float", true, "1000"}, {"float64", "2.5", "double", true, "2.5"},
        {"float64", "2.5", "float", false, ""},
    };
    for (const Case& c : cases) {
        Metadata m = With(c.type, c.value);
        std::string where = std::string(c.type) + " '" + c.value + "' as " + c.asType;
        bool ok = false;
        std::string asText;
        // The overload of TryGetValue is chosen by the type of the variable at compile time, so
        // each name in the table needs its own branch.
        if (std::string(c.asType) == "bool") {
            bool v = false;
            ok = m.TryGetValue("Key", v);
        } else if (std::string(c.asType) == "string") {
            std::string v;
            ok = m.TryGetValue("Key", v);
            asText = v;
        } else if (std::string(c.asType) == "int32") {
            int32_t v = 0;
            ok = m.TryGetValue("Key", v);
        } else if (std::string(c.asType) == "int16") {
            int16_t v = 0;
            ok = m.TryGetValue("Key", v);
        } else if (std::string(c.asType) == "int64") {
            int64_t v = 0;
            ok = m.TryGetValue("Key", v);
        } else if (std::string(c.asType) == "float") {
            float v = 0;
            ok = m.TryGetValue("Key", v);
        } else {
            double v = 0;
            ok = m.TryGetValue("Key", v);
        }
        EXPECT_EQ(ok, c.ok) << where;
        if (c.ok) {
            // The text comes from the converted value and not from what was stored: "1e3" prints
            // as 1000, " +9 " as 9 and "  FALSE " as False.
            EXPECT_EQ(m.ToString(), std::string("\n Key: ") + c.text + "\n") << where;
        }
    }
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "a value of another type is not an error";
}

TEST_F(MetadataTest, ConversionFailuresAreLoggedAndAnswerFalse) {
    struct Case {
        const char* type;
        const char* value;
        const char* message;
    };
    // 4294967295 is a valid uint32 but is above the int32 limit of 2147483647, the type it is held
    // in, so it counts as too large. A bool must be spelled out: "1" is refused here, though
    // storage reads it as true.
    const Case cases[] = {
        {"int32", "abc", "is not a valid int32"},
        {"uint32", "4294967295", "too large or too small"},
        {"int64", "99999999999999999999", "too large or too small"},
        {"bool", "yes", "is not a valid bool"},
        {"bool", "1", "is not a valid bool"},
        {"NoSuch.Type, Nowhere", "1", "is unknown"},
        {"CorvaneCore.Versioning.FileRecord, CorvaneCore", "{not json", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so the message has to come from this row's conversion.
        log.Clear();
        Metadata m = With(c.type, c.value);
        // Starts at 42 to show that a failed read overwrites the variable with 0 instead of
        // leaving it alone.
        int32_t v = 42;
        EXPECT_FALSE(m.TryGetValue("Key", v)) << c.type << " " << c.value;
        EXPECT_EQ(v, 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.type << " " << c.value;
    }
}

TEST_F(MetadataTest, RecordTypesAreReadFromTheirJson) {
    // The type is given as a full name followed by a comma and a second name. The value is the
    // record's own JSON, where status 2 is read as Added.
    Metadata m = With("CorvaneCore.Versioning.FileRecord, CorvaneCore", R"({"file":"a.txt","fileStatus":2})");
    CorvaneCore::Versioning::FileRecord record;
    ASSERT_TRUE(m.TryGetValue("Key", record));
    EXPECT_EQ(record.file, "a.txt");
    EXPECT_EQ(record.fileStatus, CorvaneCore::Versioning::FileStatus::Added);
    // The record is not a text, and a text is not the record.
    std::string text;
    EXPECT_FALSE(m.TryGetValue("Key", text));
    // Engine objects are never made from metadata.
    Metadata asset = With("CorvaneCore.Versioning.Version, CorvaneCore", "{}");
    EXPECT_FALSE(asset.TryGetValue("Key", record));
}

TEST_F(MetadataTest, LoadedKeysIgnoreCaseAndABadEntryIsSkipped) {
    // Each value is JSON inside a YAML string. "Broken" is no JSON at all, while "WrongKind" is
    // valid JSON whose type is a boolean instead of a text. Both must be skipped without stopping
    // the entries after them.
    Metadata m = Load(R"(
storage:
  internalStorage:
    - {key: CorvaneLauncher, value: '{"type":"bool","value":"True"}'}
    - {key: Broken, value: 'not json at all'}
    - {key: Channel, value: '{"type":"string","value":"beta"}'}
    - {key: WrongKind, value: '{"type":true,"value":"x"}'}
    - {key: channel, value: '{"type":"string","value":"release"}'}
)");
    EXPECT_TRUE(m.ContainsKey("corvanelauncher"));
    EXPECT_TRUE(m.ContainsKey("CORVANELAUNCHER"));
    EXPECT_FALSE(m.ContainsKey("Broken"));
    EXPECT_FALSE(m.ContainsKey("WrongKind"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Metadata entry \"Broken\" cannot be read and is skipped"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Metadata entry \"WrongKind\" cannot be read and is skipped"));
    bool launcher = false;
    EXPECT_TRUE(m.TryGetValue("CorvaneLauncher", launcher));
    EXPECT_TRUE(launcher);
    // The later of two keys differing in case wins, in the place of the first.
    std::string channel;
    EXPECT_TRUE(m.TryGetValue("CHANNEL", channel));
    EXPECT_EQ(channel, "release");
    // Five stored entries leave two: two are skipped, and "channel" merges into "Channel". The
    // merged entry keeps the first spelling and place but has the later value, "release".
    ASSERT_EQ(m.Lookup().Count(), 2u);
    EXPECT_EQ(m.Lookup().Entries()[1].first, "Channel");
    EXPECT_EQ(m.ToString(), "\n CorvaneLauncher: True\n Channel: release\n");
}

TEST_F(MetadataTest, SavingWritesTheTableAndLeavesAnUntouchedStorageAlone) {
    // A storage that holds entries while the table was never made: saving leaves them as they are.
    Metadata untouched;
    untouched.storage.internalStorage = {{"Kept", R"({"type":"string","value":"as stored"})"}};
    // Called by hand because the array is filled directly here. It builds the storage's own table
    // from the array, as a load would.
    untouched.storage.OnAfterDeserialize();
    std::string json = engine::JsonSerializer::ToJson(untouched);
    // Saving must not create the lookup. Writing out a lookup that was never filled from the
    // storage could replace the stored entries with nothing.
    EXPECT_EQ(untouched.LookupIfCreated(), nullptr);
    EXPECT_EQ(
        json,
        R"({"storage":{"internalStorage":[{"key":"Kept","value":"{\"type\":\"string\",\"value\":\"as stored\"}"}]}})");

    Metadata m;
    m.Lookup().Set("CorvaneLauncher", {"bool", "True"});
    m.Lookup().Set("Count", {"int32", "3"});
    // Each entry is turned into JSON first and then stored as a string in the outer JSON, which is
    // why its quotes are escaped.
    EXPECT_EQ(
        engine::JsonSerializer::ToJson(m),
        R"({"storage":{"internalStorage":[{"key":"CorvaneLauncher","value":"{\"type\":\"bool\",\"value\":\"True\"}"},)"
        R"({"key":"Count","value":"{\"type\":\"int32\",\"value\":\"3\"}"}]}})");

    // And back: the loaded table has both entries in order.
    Metadata back;
    ASSERT_TRUE(engine::JsonSerializer::FromJson(engine::JsonSerializer::ToJson(m), back));
    ASSERT_EQ(back.Lookup().Count(), 2u);
    int32_t count = 0;
    // Asked in lower case to show that a table loaded through JSON ignores case too.
    EXPECT_TRUE(back.TryGetValue("count", count));
    EXPECT_EQ(count, 3);
}

}  // namespace
