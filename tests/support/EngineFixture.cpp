#include "support/EngineFixture.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/core/Transform.h"

namespace testsupport {

engine::GameObject* BuildObject(engine::Scene& scene, const std::string& name, engine::GameObject* parent) {
    auto& runtime = engine::Runtime::Get();
    engine::GameObject* o = engine::RuntimeAccess::Objects(runtime).NewGameObject(name, &scene);
    if (parent) o->GetTransform()->SetParent(parent->GetTransform(), false);
    return o;
}

engine::AudioClip* OwnedClip(float length) {
    auto clip = std::make_unique<engine::AudioClip>();
    clip->length = length;
    engine::AudioClip* raw = clip.get();
    engine::Runtime::Get().Own(std::move(clip));
    return raw;
}

}  // namespace testsupport
