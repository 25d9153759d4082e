#pragma once

#include <string>

#include "SceneTestTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneFiles.h"
#include "support/EngineFixture.h"

namespace scenefiletest {

using namespace engine;
using namespace scenetest;

// Scene files read from text registered under a name, with the test types registered; shared by the scene
// files' test files.
class SceneFileTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestTypes();
        ProjectSettings::Reset();
        InstallSceneFiles(std::string(ULORRA_TEST_DATA) + "/scenes/scene");
        Calls().clear();
    }
    bool Load(const std::string& name, const std::string& text, LoadSceneMode mode = LoadSceneMode::Single) {
        RegisterSceneText(name, text);
        return Runtime::Get().LoadSceneNow(name, mode);
    }
    std::string PrepareError(const std::string& name, const std::string& text) {
        RegisterSceneText(name, text);
        std::string error;
        auto prepared = Scenes::Source()->Prepare(name, error);
        return prepared ? std::string() : error;
    }
    static GameObject* Named(Scene* scene, const std::string& name) {
        for (GameObject* root : scene->RootObjects()) {
            if (root->name == name) return root;
            if (Transform* t = root->GetTransform()->Find(name)) return t->GetGameObject();
        }
        return nullptr;
    }
};

// Two copies of one template, the first with overrides, a component and a child of its own.
inline const char* const TWO_INSTANCES = R"(
objects:
  - template: Templates/Holder
    id: first
    name: First
    transform: {position: [5, 0, 0]}
    overrides:
      - {type: Probe, count: 11}
      - {object: Child, type: Probe, label: changed}
    components:
      - type: SelfDeactivator
        enabled: false
    children:
      - name: Extra
  - template: Templates/Holder
    name: Second
)";

}  // namespace scenefiletest
