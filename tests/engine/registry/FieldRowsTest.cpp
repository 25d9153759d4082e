/*
 * Registers a component with two bases under one name and checks that its rows are read, written,
 * copied and given defaults through the type registry. The fixture registers the type before each
 * test and keeps the TypeInfo it looks up, which the tests need before anything else. One test
 * takes values from YAML into an object, out to YAML again and across to a second object, then
 * uses a single row directly; the other counts constructions while defaults are asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/registry/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace fieldrows {

using namespace engine;

// A base that is not the first one: its members sit at an offset inside the component, so a field registered
// from it on the component must be reached through the right part of the object.
struct Labelled {
    virtual ~Labelled() = default;
    std::string label = "unnamed";
    std::vector<int> marks = {1, 2};
};

class Tagged : public Behaviour, public Labelled {
public:
    Tagged() { ++made; }
    int weight = 4;
    int Level() const { return level_; }
    // Negative values become 0, so the -3 in the YAML reading back as 0 proves that the value went
    // through this setter.
    void SetLevel(int value) { level_ = value < 0 ? 0 : value; }

    static inline int made = 0;

private:
    int level_ = 2;
};

class FieldRowsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TypeRegistry::Get()
            .Register<Tagged, Behaviour>("FieldRowsTagged")
            .Field("weight", &Tagged::weight)
            .Field("label", &Labelled::label)
            .Field("marks", &Labelled::marks)
            .Property("level", &Tagged::Level, &Tagged::SetLevel);
        type = TypeRegistry::Get().Find("FieldRowsTagged");
    }
    const TypeInfo* type = nullptr;
};

TEST_F(FieldRowsTest, MembersOfASecondBaseAreReadWrittenAndCopiedInPlace) {
    ASSERT_TRUE(type);
    Tagged a;
    YAML::Node data = YAML::Load("{weight: 9, label: north, marks: [5, 6, 7], level: -3}");
    ReadContext ctx;
    ctx.file = "rows.yaml";
    ASSERT_TRUE(TypeRegistry::Get().ReadFields(*type, static_cast<Object*>(&a), data, ctx))
        << testing::PrintToString(ctx.errors);
    EXPECT_EQ(a.weight, 9);
    EXPECT_EQ(a.label, "north");
    EXPECT_EQ(a.marks, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(a.Level(), 0) << "the setter ran";

    YAML::Node written(YAML::NodeType::Map);
    WriteContext wctx;
    TypeRegistry::Get().WriteFields(*type, static_cast<const Object*>(&a), written, wctx);
    EXPECT_EQ(written["label"].as<std::string>(), "north");
    EXPECT_EQ(written["marks"].size(), 3u);
    EXPECT_EQ(written["level"].as<int>(), 0);

    Tagged b;
    ASSERT_TRUE(TypeRegistry::Get().CopyFields(&a, &b));
    EXPECT_EQ(b.weight, 9);
    EXPECT_EQ(b.label, "north");
    EXPECT_EQ(b.marks, a.marks);

    const FieldInfo* label = type->FindField("label");
    ASSERT_TRUE(label);
    // A row works on the pointer Self returns, not on the component's own address. The address
    // check below shows that the offset of the second base has been applied.
    void* self = type->Self(&b);
    std::string text;
    ASSERT_TRUE(label->TryGet(self, text));
    EXPECT_EQ(text, "north");
    ASSERT_TRUE(label->TrySet(self, std::string("south")));
    EXPECT_EQ(b.label, "south");
    EXPECT_EQ(label->address(self), static_cast<void*>(&b.label));
    // A string row refuses an int target instead of converting.
    int wrongType = 0;
    EXPECT_FALSE(label->TryGet(self, wrongType));
}

TEST_F(FieldRowsTest, OneFreshInstanceGivesEveryFieldsDefault) {
    ASSERT_TRUE(type);
    // The count is never reset, so only the difference means anything: four defaults, one
    // construction.
    const int before = Tagged::made;
    EXPECT_EQ(type->FindField("weight")->Default().as<int>(), 4);
    EXPECT_EQ(type->FindField("label")->Default().as<std::string>(), "unnamed");
    EXPECT_EQ(type->FindField("marks")->Default().size(), 2u);
    EXPECT_EQ(type->FindField("level")->Default().as<int>(), 2);
    EXPECT_EQ(Tagged::made - before, 1);
}

}  // namespace fieldrows
