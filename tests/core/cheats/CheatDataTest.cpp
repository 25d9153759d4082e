/*
 * Checks how a catalogue of serialized method references becomes a table of cheats keyed by
 * lower-case name. The fixture registers a base and a derived type whose methods overlap, and the
 * tests put different catalogues in front of the loader. Entries that cannot be resolved are
 * dropped silently, while a method name that fits several signatures makes the whole load throw.
 * An empty catalogue and an absent one both give an empty table.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CoreTypes.h"
#include "core/cheats/CheatData.h"
#include "core/persistence/TempResources.h"
#include "core/reflection/ReflectionErrors.h"
#include "engine/EngineTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/registry/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {

using CorvaneCore::Cheats::CheatData;

class CheatBase : public engine::Behaviour {
public:
    void Refill() {}
    void Give() {}
};

// GiveCount is registered below under the name Give. Its int parameter sets it apart from the
// base's Give, whereas GiveKeys has the same signature as the base's entry of that name.
class CheatProbe : public CheatBase {
public:
    void GiveKeys() {}
    void GiveCount(int) {}
    static void UnlockAll() {}
};

class CheatDataTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& registry = engine::TypeRegistry::Get();
        engine::RegisterEngineTypes(registry);
        CorvaneCore::RegisterCoreTypes(registry);
        registry.Register<CheatBase, engine::Behaviour>("CheatBase")
            .Qualified("Tests.Cheats.CheatBase", "Tests")
            .Method("Refill", &CheatBase::Refill)
            .Method("Give", &CheatBase::Give)
            .Method("GiveKeys", &CheatBase::Give);  // the derived GiveKeys is the same call and hides this one
        registry.Register<CheatProbe, CheatBase>("CheatProbe")
            .Qualified("Tests.Cheats.CheatProbe", "Tests")
            .Method("GiveKeys", &CheatProbe::GiveKeys)
            .StaticMethod("UnlockAll", &CheatProbe::UnlockAll)
            .Method("Give", &CheatProbe::GiveCount);  // an overload of the base's Give
    }
};

TEST_F(CheatDataTest, TheCatalogueBecomesATableByLowerCaseName) {
    // The temporary resources are used in place of the shipped ones for as long as this object
    // lives, so it has to outlast the calls to CheatData.
    testsupport::TempResources resources;
    resources.Write("Cheats/Data.yaml", R"(type: CheatData
serializedMethods:
  - {typeName: "Tests.Cheats.CheatProbe, Tests", methodName: UnlockAll, category: Progress, cheatName: Unlock Everything}
  - {typeName: "Tests.Cheats.CheatProbe, Tests", methodName: GiveKeys, category: Level, cheatName: ""}
  - {typeName: "Tests.Cheats.CheatProbe, Tests", methodName: Refill, category: Level, cheatName: ""}
  - {typeName: "Tests.Cheats.CheatProbe, Tests", methodName: GiveKeys, category: Other, cheatName: UNLOCK everything}
  - {typeName: "Tests.Cheats.Missing, Tests", methodName: GiveKeys, category: Level, cheatName: Ghost}
  - {typeName: "Tests.Cheats.CheatProbe, Tests", methodName: NoSuchMethod, category: Level, cheatName: Nothing}
  - {typeName: "", methodName: GiveKeys, category: Level, cheatName: Empty}
)");
    ASSERT_NE(CheatData::Instance(), nullptr);
    auto cheats = CheatData::LoadCheats();
    // Of seven entries the first three survive. The fourth has the key "unlock everything" that
    // the first already took, and the last three name no usable type or method.
    ASSERT_EQ(cheats.size(), 3u);
    const auto& unlock = cheats.at("unlock everything");
    EXPECT_EQ(unlock.Name, "Unlock Everything");
    // Still Progress and not Other: when two names differ by case alone, the earlier entry wins.
    EXPECT_EQ(unlock.Category, "Progress");
    EXPECT_EQ(unlock.Location, "Tests.Cheats.CheatProbe.UnlockAll");
    const auto& keys = cheats.at("givekeys");
    // This entry gives no cheat name, so the method name serves as the display name and, in lower
    // case, as the key.
    EXPECT_EQ(keys.Name, "GiveKeys");
    EXPECT_EQ(keys.Location, "Tests.Cheats.CheatProbe.GiveKeys");
    ASSERT_NE(keys.methodInfo, nullptr);
    EXPECT_EQ(keys.methodInfo->name, "GiveKeys");
    // An inherited method is located on the type that declares it.
    EXPECT_EQ(cheats.at("refill").Location, "Tests.Cheats.CheatBase.Refill");
    // Unknown types and methods are skipped without a word.
    EXPECT_TRUE(log.AllTexts().empty()) << ::testing::PrintToString(log.AllTexts());
}

// A name that methods of different signatures share on the type (here one of its own and one of its base) names
// no single cheat: the catalogue is refused, naming the method.
TEST_F(CheatDataTest, AMethodNameSharedByOverloadsIsReported) {
    testsupport::TempResources resources;
    resources.Write("Cheats/Data.yaml", R"(type: CheatData
serializedMethods:
  - {typeName: "Tests.Cheats.CheatProbe, Tests", methodName: GiveKeys, category: Level, cheatName: ""}
  - {typeName: "Tests.Cheats.CheatProbe, Tests", methodName: Give, category: Level, cheatName: ""}
)");
    try {
        CheatData::LoadCheats();
        ADD_FAILURE() << "an ambiguous method name was taken";
    } catch (const CorvaneCore::Reflection::AmbiguousMatchError& error) {
        // The two are Give(int) on the probe and Give() on its base. The message uses the short
        // registered name, not the qualified one.
        EXPECT_STREQ(error.what(), "Ambiguous match found: 2 methods named Give in CheatProbe");
    }
}

TEST_F(CheatDataTest, TheShippedCatalogueIsEmpty) {
    // Here the catalogue asset exists and has no usable entries, unlike the next test, where there
    // is no asset at all.
    ASSERT_NE(CheatData::Instance(), nullptr);
    EXPECT_TRUE(CheatData::LoadCheats().empty());
}

TEST_F(CheatDataTest, NoCatalogueGivesNoCheats) {
    // With nothing written to the temporary tree no catalogue can be found, and LoadCheats has to
    // cope with a null instance.
    testsupport::TempResources empty;
    EXPECT_EQ(CheatData::Instance(), nullptr);
    EXPECT_TRUE(CheatData::LoadCheats().empty());
}

}  // namespace
