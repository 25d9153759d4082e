/*
 * Tests string storage and the typed values read on top of it. A small in-memory store is used for
 * the shared behaviour of Storage: parsing numbers, keeping the list of keys and refusing keys
 * that would damage that list. ResourcesStorage and ValueStore are tested against temporary
 * resource files, and SerializableStorage against its stored array. GetStorage returns one lasting
 * object for a name and remembers what it has read, so the tests use different folder names to
 * stay independent.
 */
#include <gtest/gtest.h>

#include <locale>
#include <map>
#include <string>

#include "core/CoreTypes.h"
#include "core/configuration/ConfigurationBackendValue.h"
#include "core/persistence/MetadataBase.h"
#include "core/persistence/ResourcesStorage.h"
#include "core/persistence/SerializableStorage.h"
#include "core/persistence/Storage.h"
#include "core/persistence/TempResources.h"
#include "core/persistence/ValueStore.h"
#include "core/utility/Axis.h"
#include "engine/EngineTypes.h"
#include "engine/registry/TypeInfo.h"
#include "engine/resources/TextAsset.h"
#include "engine/serialization/JsonSerializer.h"
#include "support/EngineFixture.h"

namespace {

using CorvaneCore::Persistence::MetadataBase;
using CorvaneCore::Persistence::ResourcesStorage;
using CorvaneCore::Persistence::SerializableStorage;
using CorvaneCore::Persistence::Storage;
using CorvaneCore::Persistence::ValueStore;
using engine::LogLevel;

// A store in memory that keeps the key registry, as a preference-backed store would.
class MemoryStorage : public Storage {
public:
    // Public so that tests can plant raw text without going through SetString, and can look at the
    // stored list of keys.
    std::map<std::string, std::string> values;

protected:
    // Stores whatever it is given, the list of keys included. Refusing bad keys and updating the
    // list are left to the base class.
    bool SetStringInternal(const std::string& key, const std::string& value) override {
        values[key] = value;
        return true;
    }
    bool DeleteAllInternal() override {
        values.clear();
        return true;
    }
    bool TryGetStringInternal(const std::string& key, std::string& value) const override {
        auto it = values.find(key);
        // On a miss the output is left untouched here. The base class's typed reads still have to
        // set it, as the check on "absent" below shows.
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }
};

class StorageTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterEngineTypes(engine::TypeRegistry::Get());
        CorvaneCore::RegisterCoreTypes(engine::TypeRegistry::Get());
    }
    MemoryStorage store;
};

TEST_F(StorageTest, TypedReadsFollowTheParseTable) {
    struct Case {
        const char* text;
        bool intOk;
        int32_t intValue;
        bool floatOk;
        float floatValue;
        bool boolOk;
        bool boolValue;
    };
    // A bool is read as an int32 that is not zero, so "-3" is true, while "4.2" and "true" are no
    // bool at all. 2147483648 is one above the int32 limit: it fails as int and bool but is still
    // a valid float. Space around a number is allowed, space inside it is not.
    const Case cases[] = {
        {" 42 ", true, 42, true, 42.0f, true, true},
        {"\t-7\n", true, -7, true, -7.0f, true, true},
        {"+3", true, 3, true, 3.0f, true, true},
        {"0", true, 0, true, 0.0f, true, false},
        {"-3", true, -3, true, -3.0f, true, true},
        {"4.2", false, 0, true, 4.2f, false, false},
        {"1e3", false, 0, true, 1000.0f, false, false},
        {".5", false, 0, true, 0.5f, false, false},
        {"2147483647", true, 2147483647, true, 2147483647.0f, true, true},
        {"2147483648", false, 0, true, 2147483648.0f, false, false},
        {"1,5", false, 0, false, 0.0f, false, false},
        {"true", false, 0, false, 0.0f, false, false},
        {"--1", false, 0, false, 0.0f, false, false},
        {"0x10", false, 0, false, 0.0f, false, false},
        {"inf", false, 0, false, 0.0f, false, false},
        {"4 2", false, 0, false, 0.0f, false, false},
        {"", false, 0, false, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        store.values["k"] = c.text;
        // The starting values differ from the expected failure values, so a failed read must be
        // seen to write 0, 0 and false.
        int32_t i = 99;
        float f = 99;
        bool b = true;
        EXPECT_EQ(store.TryGetInt("k", i), c.intOk) << '"' << c.text << '"';
        EXPECT_EQ(i, c.intValue) << '"' << c.text << '"';
        EXPECT_EQ(store.TryGetFloat("k", f), c.floatOk) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(f, c.floatValue) << '"' << c.text << '"';
        EXPECT_EQ(store.TryGetBool("k", b), c.boolOk) << '"' << c.text << '"';
        EXPECT_EQ(b, c.boolValue) << '"' << c.text << '"';
    }
    int32_t i = 5;
    EXPECT_FALSE(store.TryGetInt("absent", i));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
}

// A C++ locale whose numbers use a decimal comma and digit grouping, as a German system would have.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one byte of value 3, which means groups of three digits. It is not the
    // character '3'.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(StorageTest, NumbersIgnoreTheProcessLocale) {
    // The new locale takes ownership of the facet, so nothing here deletes it. The call returns
    // the old global locale, which must be put back because it is shared by the whole process.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    store.values["k"] = "1.5";
    float f = 0;
    // Results are kept in variables and checked only after the old locale is back. No check can
    // then leave the test early with the comma locale still set, or print its numbers in that
    // format.
    bool ok = store.TryGetFloat("k", f);
    store.values["k"] = "1,5";
    float comma = 0;
    bool commaOk = store.TryGetFloat("k", comma);
    // With a point as the separator for thousands this would read as 1234. It must be refused,
    // because under fixed rules it is a fraction and not an int.
    store.values["k"] = "1.234";
    int32_t grouped = 0;
    bool groupedOk = store.TryGetInt("k", grouped);
    MetadataBase::Data data{"float32", "1234.5"};
    std::string json = engine::JsonSerializer::ToJson(data);
    MetadataBase::Data back;
    bool backOk = engine::JsonSerializer::FromJson(json, back);
    Assets::Scripts::Configuration::ConfigurationBackendFloat floats;
    floats.value = 1234.5f;
    std::string floatJson = engine::JsonSerializer::ToJson(&floats);
    // Set to 0 so that 2500.25 can only come from the text. The fraction would be lost or refused
    // if the decimal point were read by the global locale.
    floats.value = 0;
    bool floatBackOk = engine::JsonSerializer::FromJsonOverwrite(R"({"value": 2500.25})", &floats);
    std::locale::global(previous);

    EXPECT_TRUE(ok);
    EXPECT_FLOAT_EQ(f, 1.5f);
    EXPECT_FALSE(commaOk);
    EXPECT_FALSE(groupedOk);
    EXPECT_EQ(json, R"({"type":"float32","value":"1234.5"})");
    EXPECT_TRUE(backOk);
    EXPECT_EQ(back.value, "1234.5");
    EXPECT_EQ(floatJson, R"({"value":1234.5,"keys":[],"Values":[]})");
    EXPECT_TRUE(floatBackOk);
    EXPECT_FLOAT_EQ(floats.value, 2500.25f);
}

TEST_F(StorageTest, KeyRegistryListsKeysOnceInTheOrderWritten) {
    EXPECT_TRUE(store.GetKeys().empty());
    EXPECT_TRUE(store.SetString("abc", "1"));
    // "ab" is the start of "abc", which is already listed, so a plain substring search would
    // wrongly take it as present. Writing "abc" again changes its value but adds no second entry.
    EXPECT_TRUE(store.SetString("ab", "2"));
    EXPECT_TRUE(store.SetString("abc", "3"));
    EXPECT_EQ(store.GetKeys(), (std::vector<std::string>{"abc", "ab"}));
    // The list is itself a stored value, in which each key has three underscores before it.
    EXPECT_EQ(store.values["__KEYS"], "___abc___ab");
    EXPECT_EQ(store.GetString("abc", ""), "3");
}

TEST_F(StorageTest, KeysTheRegistryWouldGarbleAreRefused) {
    // With three underscores as the separator, "a___b" would split into two keys, and an
    // underscore at either end would blur where a key starts or stops. An empty key would leave
    // nothing between separators.
    for (const char* key : {"a___b", "_lead", "trail_", ""}) {
        log.Clear();
        EXPECT_FALSE(store.SetString(key, "x")) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is refused")) << key;
    }
    // A refused key must leave no trace, neither its value nor a list of keys.
    EXPECT_TRUE(store.values.empty());
    EXPECT_TRUE(store.GetKeys().empty());
}

TEST_F(StorageTest, ResourcesStorageReadsEachKeyOnceAndRefusesWrites) {
    testsupport::TempResources resources;
    resources.Write("StorageA/Present.txt", " 1 \n");
    // This local name hides the fixture's in-memory store for the rest of the test.
    ResourcesStorage& store = ResourcesStorage::GetStorage("StorageA");
    EXPECT_EQ(&store, &ResourcesStorage::GetStorage("StorageA"));
    EXPECT_NE(&store, &ResourcesStorage::GetStorage("StorageB"));

    bool b = false;
    EXPECT_TRUE(store.TryGetBool("Present", b));
    EXPECT_TRUE(b);
    std::string text;
    EXPECT_FALSE(store.TryGetString("Missing", text));
    // The miss is remembered: a file that appears later is not read in this run.
    resources.Write("StorageA/Missing.txt", "5");
    // Empties the engine's own resource cache, so that the second miss can only come from what the
    // storage itself remembers.
    engine::Resources::ClearCache();
    EXPECT_FALSE(store.TryGetString("Missing", text));

    EXPECT_FALSE(store.SetString("Present", "0"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tried to write to file StorageA/Present.txt at runtime. Writing to "
                                              "Resources is only "
                                              "supported in the editor!"));
    // The refused write must not have changed the remembered value either: it is still the 1 read
    // from the file, not the "0" passed to SetString.
    EXPECT_TRUE(store.TryGetBool("Present", b));
    EXPECT_TRUE(b);
    // "Present" can be read but is not listed, because the keys come from a stored list and not
    // from the files in the folder.
    EXPECT_TRUE(store.GetKeys().empty());

    log.Clear();
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "only supported in the editor"));
}

TEST_F(StorageTest, ValueStoresReadOnceWithDefaults) {
    testsupport::TempResources resources;
    resources.Write("Values/On.txt", "1");
    resources.Write("Values/Count.txt", " 12 ");
    resources.Write("Values/Ratio.txt", "2.5e-1");
    resources.Write("Values/Word.txt", "hello");
    resources.Write("Values/Broken.txt", "yes");
    resources.Write("Values/Axis.txt", "WorldZAxis");
    resources.Write("Values/AxisNumber.txt", "4");
    resources.Write("Values/AxisOutOfRange.txt", "7");
    resources.Write("Values/AxisCase.txt", "worldzaxis");
    resources.Write("Values/Record.txt", R"({"type":"bool","value":"True"})");
    resources.Write("Values/BadRecord.txt", R"({"type":1})");
    ResourcesStorage& store = ResourcesStorage::GetStorage("Values");

    // Without a given default, a failed read falls back to the type's zero value, so "Broken"
    // gives false. With one, a missing file and an unreadable text are treated alike: "Word" as an
    // int gives 3.
    EXPECT_TRUE(ValueStore<bool>("On", store).Value());
    EXPECT_TRUE(ValueStore<bool>("Missing", true, store).Value());
    EXPECT_FALSE(ValueStore<bool>("Broken", store).Value());
    EXPECT_EQ(ValueStore<int32_t>("Count", store).Value(), 12);
    EXPECT_EQ(ValueStore<int32_t>("Word", 3, store).Value(), 3);
    EXPECT_FLOAT_EQ(ValueStore<float>("Ratio", store).Value(), 0.25f);
    EXPECT_FLOAT_EQ(ValueStore<float>("Missing", 1.5f, store).Value(), 1.5f);
    EXPECT_EQ(ValueStore<std::string>("Word", store).Value(), "hello");
    EXPECT_EQ(ValueStore<std::string>("Missing", "x", store).Value(), "x");

    using CorvaneCore::Axis;
    EXPECT_EQ(ValueStore<Axis>("Axis", store).Value(), Axis::WorldZAxis);
    // A number is accepted for an enum if it belongs to a member: 4 is WorldYAxis, while 7 matches
    // none and gives the default.
    EXPECT_EQ(ValueStore<Axis>("AxisNumber", store).Value(), Axis::WorldYAxis);
    // Not a member, and names are matched in exact case: the default.
    EXPECT_EQ(ValueStore<Axis>("AxisOutOfRange", Axis::LocalYAxis, store).Value(), Axis::LocalYAxis);
    EXPECT_EQ(ValueStore<Axis>("AxisCase", Axis::LocalYAxis, store).Value(), Axis::LocalYAxis);

    MetadataBase::Data fallback{"string", "none"};
    MetadataBase::Data record = ValueStore<MetadataBase::Data>("Record", store).Value();
    EXPECT_EQ(record.type, "bool");
    EXPECT_EQ(record.value, "True");
    // The file exists and is valid JSON, but its type is a number instead of a text, so the whole
    // fallback record is returned.
    EXPECT_EQ(ValueStore<MetadataBase::Data>("BadRecord", fallback, store).Value().value, "none");

    // Value has not been called on this new object, yet the text shows the 12 from the file, so
    // ToString must itself cause the read.
    EXPECT_EQ(ValueStore<int32_t>("Count", 3, store).ToString(), "[Count] [Value: 12] [Default: 3]");
    EXPECT_EQ(ValueStore<bool>("On", store).ToString(), "[On] [Value: True] [Default: False]");
}

TEST_F(StorageTest, TheLoggingSwitchIsOffWithoutTheResource) {
    testsupport::TempResources resources;
    // The absent file is read through one store and the present one through another. A single
    // store would remember the first miss and never see the file written afterwards.
    EXPECT_FALSE(ValueStore<bool>("AssetManager.Logging", false, ResourcesStorage::GetStorage("StorageEmpty")).Value());
    resources.Write("StorageOn/AssetManager.Logging.txt", "1");
    EXPECT_TRUE(ValueStore<bool>("AssetManager.Logging", false, ResourcesStorage::GetStorage("StorageOn")).Value());
}

TEST_F(StorageTest, TheShippedLoggingSwitchReadsOff) {
    // The build's own resource (read directly: the "Storage" store keeps what other tests made it read).
    auto* text = engine::Resources::Load<engine::TextAsset>("Storage/AssetManager.Logging");
    ASSERT_NE(text, nullptr);
    // Starts at -1 so that the 0 checked below must have been parsed from the file.
    int32_t value = -1;
    EXPECT_TRUE(CorvaneCore::Persistence::InvariantText::TryParseInt32(text->Text(), value));
    EXPECT_EQ(value, 0);
}

TEST_F(StorageTest, SerializableStorageRebuildsItsTableFromTheStoredArray) {
    SerializableStorage storage;
    // Key "a" appears twice: the table keeps its first place but its last value, so the array
    // becomes a=3, b=2.
    storage.internalStorage = {{"a", "1"}, {"b", "2"}, {"a", "3"}};
    storage.OnAfterDeserialize();
    EXPECT_EQ(storage.GetKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(storage.GetString("a", ""), "3");
    // Keys are exact here, and the table knows its keys without a registry.
    std::string v;
    EXPECT_FALSE(storage.TryGetString("A", v));
    // MemoryStorage would refuse this key for its underscores. Here no joined list of keys exists
    // that it could damage, so it is accepted and no "__KEYS" entry appears.
    EXPECT_TRUE(storage.SetString("_any___key_", "x"));
    EXPECT_FALSE(storage.TryGetString("__KEYS", v));

    // Changes reach the array only through this call. It replaces the three loaded pairs with the
    // table's three entries: a=3, b=2 and the new key last.
    storage.OnBeforeSerialize();
    ASSERT_EQ(storage.internalStorage.size(), 3u);
    EXPECT_EQ(storage.internalStorage[0].Key(), "a");
    EXPECT_EQ(storage.internalStorage[0].Value(), "3");
    EXPECT_EQ(storage.internalStorage[2].Key(), "_any___key_");
    EXPECT_TRUE(storage.DeleteAll());
    EXPECT_TRUE(storage.GetKeys().empty());
}

}  // namespace
