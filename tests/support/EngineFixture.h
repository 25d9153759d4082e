#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"

namespace engine {
class AudioClip;
}

namespace testsupport {

// A fresh headless runtime per test, with the log captured. The process's state goes back to its start with the
// runtime's end (engine::ProcessState), for what runs after the test without a runtime; a new runtime does the
// same at its start.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame();
    }
    engine::LogCapture log;
};

// Scenes made by code: each name maps to a function that builds the roots.
class CodeSceneSource : public engine::SceneSource {
public:
    using Builder = std::function<void(engine::Scene&)>;
    std::map<std::string, Builder> scenes;

    bool Find(const std::string& name, std::string& path, int& buildIndex) override;
    std::shared_ptr<void> Prepare(const std::string& name, std::string& error) override;
    bool Build(const std::shared_ptr<void>& prepared, engine::Scene& scene, std::string& error) override;
};

// Makes an object as part of a scene being built (no creation calls yet).
engine::GameObject* BuildObject(engine::Scene& scene, const std::string& name, engine::GameObject* parent = nullptr);

// A clip of the given length with no samples, owned by the runtime: what a source needs to count its play time.
engine::AudioClip* OwnedClip(float length);

}  // namespace testsupport
