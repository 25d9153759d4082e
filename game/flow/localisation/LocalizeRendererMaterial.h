#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/flow/localisation/LocalizedResource.h"

namespace engine {
class TypeRegistry;
}

// A renderer whose material follows the language (signs and posters with words on them).
class LocalizeRendererMaterial : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> targetRenderer;
    LocalizedMaterial material;

    void Start() override;
    void OnDestroy() override;
    void Apply();
    static void RegisterType(engine::TypeRegistry& registry);
};
