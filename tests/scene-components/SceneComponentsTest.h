#pragma once

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"
#include "engine/registry/TypeInfo.h"
#include "scene-components/SceneComponentTypes.h"
#include "support/EngineFixture.h"

namespace sctest {

// Vectors equal to within 1e-4 in each part.
inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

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
