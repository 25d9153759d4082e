/*
 * Runs a runtime around each test and makes scenes, objects and clips from code. A scene name
 * passes through Prepare, which rejects unknown ones and wraps the rest in an untyped pointer, to
 * Build, which unwraps it and calls the registered function.
 */
#include "support/EngineFixture.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/core/Transform.h"

namespace testsupport {

void EngineTest::SetUp() { engine::Runtime::Create(); }

void EngineTest::TearDown() {
    engine::Runtime::Shutdown();
    engine::ProcessState::ResetAll();
}

bool CodeSceneSource::Find(const std::string& name, std::string& path, int& buildIndex) {
    // Both outputs are written even for an unknown name, so only the result tells whether the
    // scene exists.
    buildIndex = -1;
    path = name;
    return scenes.count(name) > 0;
}

std::shared_ptr<void> CodeSceneSource::Prepare(const std::string& name, std::string& error) {
    auto it = scenes.find(name);
    if (it == scenes.end()) {
        error = "no such scene";
        return nullptr;
    }
    return std::make_shared<std::string>(name);
}

bool CodeSceneSource::Build(const std::shared_ptr<void>& prepared, engine::Scene& scene, std::string&) {
    // The cast must name the type Prepare stored, as a void pointer carries no type to check.
    scenes[*std::static_pointer_cast<std::string>(prepared)](scene);
    return true;
}

engine::GameObject* BuildObject(engine::Scene& scene, const std::string& name, engine::GameObject* parent) {
    auto& runtime = engine::Runtime::Get();
    engine::GameObject* o = engine::RuntimeAccess::Objects(runtime).NewGameObject(name, &scene);
    if (parent) o->GetTransform()->SetParent(parent->GetTransform(), false);
    return o;
}

engine::AudioClip* OwnedClip(float length) {
    auto clip = std::make_unique<engine::AudioClip>();
    clip->length = length;
    // Taken before the move, which leaves `clip` null.
    engine::AudioClip* raw = clip.get();
    engine::Runtime::Get().Own(std::move(clip));
    return raw;
}

}  // namespace testsupport
