#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class TypeRegistry;
class Material;

// A scene's own ambient light and skybox (see RenderSettings), given once per scene file.
class SceneLighting : public Behaviour {
public:
    engine::Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    Ref<Material> skybox;

    void Awake() override;
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
