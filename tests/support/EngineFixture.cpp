#include "support/EngineFixture.h"

#include "engine/core/Transform.h"

namespace testsupport {

engine::GameObject* BuildObject(engine::Scene& scene, const std::string& name, engine::GameObject* parent) {
    auto& runtime = engine::Runtime::Get();
    engine::GameObject* o = runtime.NewGameObject(name, &scene);
    if (parent) o->GetTransform()->SetParent(parent->GetTransform(), false);
    return o;
}

}  // namespace testsupport
