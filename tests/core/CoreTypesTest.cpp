/*
 * Checks that registering the core types makes them usable by name: for lookup, inheritance tests,
 * adding components and reading enum values.
 */
#include "core/CoreTypes.h"

#include <gtest/gtest.h>

#include "core/state/ReferenceManager.h"
#include "engine/core/GameObject.h"
#include "engine/registry/TypeInfo.h"
#include "support/EngineFixture.h"

namespace {

class CoreTypesTest : public testsupport::EngineTest {};

TEST_F(CoreTypesTest, ComponentsAreKnownByName) {
    auto& registry = engine::TypeRegistry::Get();
    CorvaneCore::RegisterCoreTypes(registry);
    for (const char* name : {"Updater", "DebugTeleportable", "HierarchyLock", "ScreenManager", "ReferenceManager"})
        EXPECT_NE(registry.TryFind(name), nullptr) << name;
    EXPECT_TRUE(registry.IsA("ScreenManager", "Manager"));
    engine::GameObject* o = engine::GameObject::Create("R");
    // The cast proves that the name leads to the real C++ class and not just to some component.
    EXPECT_NE(dynamic_cast<CorvaneCore::LegacyManagers::ReferenceManager*>(o->AddComponent("ReferenceManager")),
              nullptr);
    // Starts at a number other than the expected 5, so the result has to come from the registry.
    int value = 0;
    EXPECT_TRUE(registry.TryFind("Axis")->TryEnumValue("WorldZAxis", value));
    EXPECT_EQ(value, 5);
}

}  // namespace
