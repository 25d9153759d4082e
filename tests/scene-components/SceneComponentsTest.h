#pragma once

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/SceneComponentTypes.h"
#include "support/EngineFixture.h"

namespace sctest {

// A fresh headless runtime (frames of `frameSeconds`) with the engine's, the core library's and this library's
// types registered.
class SceneComponentsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.frameSeconds = frameSeconds;
        engine::Runtime::Create(options);
        RegisterTypes();
    }
    static void RegisterTypes() {
        auto& registry = engine::TypeRegistry::Get();
        engine::RegisterAllEngineTypes(registry);
        CorvaneCore::RegisterCoreTypes(registry);
        CorvaneCore::RegisterSceneComponentTypes(registry);
    }
    using Lines = std::vector<std::string>;
    double frameSeconds = 1.0 / 60.0;
};

}  // namespace sctest
