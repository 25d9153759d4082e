/*
 * Checks the text that JsonSerializer writes and the input it accepts or refuses, using a probe
 * type with a field of each supported kind. The fields are described to the type registry in
 * SetUp, and the serializer works from that description in both directions. Writing is compared as
 * exact text, reading is checked by field and then by a round trip, and refused input must leave
 * an error message and an unchanged target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/utility/Axis.h"
#include "core/versioning/RepositoryRevision.h"
#include "engine/EngineTypes.h"
#include "engine/math/Vector3.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/serialization/JsonSerializer.h"
#include "support/EngineFixture.h"

namespace {

using engine::JsonSerializer;

// Several defaults are deliberately not zero, such as 1, 0.5 and "start". A field that the input
// leaves out can then be told from one that was reset.
struct JsonProbe {
    int count = 1;
    float ratio = 0.5f;
    double precise = 0.25;
    bool flag = false;
    std::string label = "start";
    CorvaneCore::Axis axis = CorvaneCore::Axis::LocalXAxis;
    std::vector<CorvaneCore::Versioning::FileRecord> files;
    engine::Vector3 position;
    std::vector<bool> switches;
    int loads = 0;  // not stored: counts the after-load hook
    void Loaded() { ++loads; }
};

class JsonSerializerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& registry = engine::TypeRegistry::Get();
        engine::RegisterEngineTypes(registry);
        CorvaneCore::RegisterCoreTypes(registry);
        // The order of these calls is the order of the members in the written text, so moving one
        // changes the string expected below. The hook runs after a load and lets a test count it.
        registry.Register<JsonProbe>("JsonProbe")
            .Field("count", &JsonProbe::count)
            .Field("ratio", &JsonProbe::ratio)
            .Field("precise", &JsonProbe::precise)
            .Field("flag", &JsonProbe::flag)
            .Field("label", &JsonProbe::label)
            .Field("axis", &JsonProbe::axis)
            .Field("files", &JsonProbe::files)
            .Field("position", &JsonProbe::position)
            .Field("switches", &JsonProbe::switches)
            .AfterLoad(&JsonProbe::Loaded);
    }
};

TEST_F(JsonSerializerTest, WritesFieldsInOrderWithInvariantShortestNumbers) {
    JsonProbe p;
    // The values pick out formatting cases: 0.1f must be written as 0.1 and not with the extra
    // digits of its binary value, 1e20 becomes 1e+20, and whole vector components keep a decimal
    // as in 0.0 and -2.0. Enums are written by name.
    p.count = -3;
    p.ratio = 0.1f;
    p.precise = 1e20;
    p.flag = true;
    p.label = "a \"quoted\" text";
    p.axis = CorvaneCore::Axis::WorldZAxis;
    p.files = {{"x.txt", CorvaneCore::Versioning::FileStatus::Modified}};
    p.position = engine::Vector3(1.5f, 0, -2);
    p.switches = {true, false};
    EXPECT_EQ(
        JsonSerializer::ToJson(p),
        R"({"count":-3,"ratio":0.1,"precise":1e+20,"flag":true,"label":"a \"quoted\" text","axis":"WorldZAxis",)"
        R"("files":[{"file":"x.txt","fileStatus":"Modified"}],"position":[1.5,0.0,-2.0],"switches":[true,false]})");
}

TEST_F(JsonSerializerTest, ReadsKnownMembersAndKeepsTheRest) {
    JsonProbe p;
    std::string error;
    // The input mixes forms the writer does not produce: enums as numbers, a vector as an object
    // with x, y and z, and unknown members at two levels. Axis 5 must become WorldZAxis and status
    // 6 Untracked.
    ASSERT_TRUE(JsonSerializer::FromJson(
        R"({"count": 7, "unknown": {"deep": [1, 2]}, "axis": 5, "files": [{"file": "a", "fileStatus": 6, "extra": 1}],
            "position": {"x": 1, "y": 2, "z": 3}, "switches": [false, true, true]})",
        p, &error))
        << error;
    EXPECT_EQ(p.count, 7);
    EXPECT_EQ(p.label, "start");
    EXPECT_FLOAT_EQ(p.ratio, 0.5f);
    EXPECT_EQ(p.axis, CorvaneCore::Axis::WorldZAxis);
    ASSERT_EQ(p.files.size(), 1u);
    EXPECT_EQ(p.files[0].fileStatus, CorvaneCore::Versioning::FileStatus::Untracked);
    EXPECT_FLOAT_EQ(p.position.z, 3.0f);
    EXPECT_EQ(p.switches, (std::vector<bool>{false, true, true}));
    // Exactly one call, although the load also went through nested records and skipped members.
    EXPECT_EQ(p.loads, 1);

    // A round trip gives the same text.
    JsonProbe back;
    ASSERT_TRUE(JsonSerializer::FromJson(JsonSerializer::ToJson(p), back));
    EXPECT_EQ(JsonSerializer::ToJson(back), JsonSerializer::ToJson(p));
}

TEST_F(JsonSerializerTest, RefusesBadInputWithoutChangingTheTarget) {
    const char* bad[] = {
        "",                                // empty
        "{\"count\": 1",                   // cut off
        "[1, 2]",                          // not an object
        "{\"count\": \"42\"}",             // a text for a number
        "{\"count\": 1.5}",                // a fraction for a whole number
        "{\"count\": 99999999999}",        // out of range
        "{\"flag\": 1}",                   // a number for a boolean
        "{\"label\": 5}",                  // a number for a text
        "{\"axis\": \"Sideways\"}",        // not a member name
        "{\"files\": {\"file\": \"a\"}}",  // an object for a list
    };
    for (const char* text : bad) {
        JsonProbe p;
        // 11 is neither the default nor a value in the inputs. Text that is cut off after a count
        // of 1 would show here if fields were stored before the whole input was accepted.
        p.count = 11;
        std::string error;
        EXPECT_FALSE(JsonSerializer::FromJson(text, p, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(p.count, 11) << text;
    }
    // The brackets are balanced, so depth is the only ground for refusal. They sit under an
    // unknown member, which shows that the limit also holds for values that are merely skipped.
    std::string deep(JsonSerializer::MAX_DEPTH + 10, '[');
    deep = "{\"unknown\":" + deep + std::string(JsonSerializer::MAX_DEPTH + 10, ']') + "}";
    JsonProbe p;
    std::string error;
    EXPECT_FALSE(JsonSerializer::FromJson(deep, p, &error));
    EXPECT_NE(error.find("deeply"), std::string::npos) << error;
}

}  // namespace
