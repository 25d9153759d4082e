#include <gtest/gtest.h>

#include "engine/registry/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace typenames {

using namespace engine;

enum class Shade : int { Light = 0, Dark = 1 };
enum class Tone : int { Low = 0 };
enum class Unregistered : int { None = 0 };

constexpr EnumName<Shade> SHADE_NAMES[] = {{Shade::Light, "Light"}, {Shade::Dark, "Dark"}};

// A second name finds the type's one entry; the entry keeps its own name. A name another type holds, a type never
// registered, and a new type under a name given as a second one are refused with a line.
TEST(TypeNamesTest, ASecondNameFindsTheOneEntryAndTakesNoOtherTypesName) {
    LogCapture log;
    TypeRegistry& registry = TypeRegistry::Get();
    registry.Enum<Shade>("TypeNames.Shade", SHADE_NAMES);
    registry.Enum<Tone>("TypeNames.Tone", {{"Low", 0}});
    ASSERT_TRUE(registry.Alias("TypeNames.OldShade", typeid(Shade)));
    const TypeInfo* shade = registry.TryFind("TypeNames.Shade");
    ASSERT_TRUE(shade);
    EXPECT_EQ(registry.TryFind("TypeNames.OldShade"), shade);
    EXPECT_EQ(registry.Find(typeid(Shade)), shade);
    EXPECT_EQ(shade->name, "TypeNames.Shade");
    EXPECT_TRUE(registry.Alias("TypeNames.Shade", typeid(Shade))) << "its own name is no conflict";

    // Registered again by either name, the one entry is rebuilt and both names still find it.
    registry.Enum<Shade>("TypeNames.OldShade", SHADE_NAMES);
    EXPECT_EQ(registry.TryFind("TypeNames.OldShade"), shade);
    EXPECT_EQ(shade->enumValues.size(), 2u);
    EXPECT_TRUE(log.AllTexts().empty()) << testing::PrintToString(log.AllTexts());

    struct Refused {
        const char* name;
        std::type_index type;
        const char* line;
    };
    const Refused refused[] = {
        {"TypeNames.Tone", typeid(Shade), "'TypeNames.Tone' is already registered as 'TypeNames.Tone'"},
        {"TypeNames.Other", typeid(Unregistered), "'TypeNames.Other' is given to a type that is not registered"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(registry.Alias(r.name, r.type));
        EXPECT_TRUE(log.Contains(LogLevel::Error, r.line)) << testing::PrintToString(log.AllTexts());
    }
    EXPECT_EQ(registry.TryFind("TypeNames.Tone")->type, std::type_index(typeid(Tone)));
    EXPECT_EQ(registry.TryFind("TypeNames.Other"), nullptr);
    registry.Enum<Tone>("TypeNames.OldShade", {{"Low", 0}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'TypeNames.OldShade' is already registered for another type"));
    EXPECT_EQ(registry.TryFind("TypeNames.OldShade"), shade);
}

}  // namespace typenames
