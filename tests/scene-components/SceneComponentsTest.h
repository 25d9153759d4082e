#pragma once

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/SceneComponentTypes.h"
#include "support/EngineFixture.h"

namespace sctest {

// A fresh headless runtime with the engine's, the core library's and this library's types registered.
class SceneComponentsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTypes();
    }
    static void RegisterTypes() {
        auto& registry = engine::TypeRegistry::Get();
        engine::RegisterAllEngineTypes(registry);
        CorvaneCore::RegisterCoreTypes(registry);
        CorvaneCore::RegisterSceneComponentTypes(registry);
    }
    using Lines = std::vector<std::string>;
};

}  // namespace sctest
