#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/textures/Texture.h"

namespace engine {
class TypeRegistry;
}

// Sets one texture of a shared material once, at the first frame: the picture, its tiling and its offset (the
// offset with its fine adjustment, wrapped into 0..1).
class TextureSetup : public engine::Behaviour {
public:
    engine::Ref<engine::Material> material;
    std::string textureName;
    engine::Ref<engine::Texture> texture;
    engine::Vector2 tiling{1.0f, 1.0f};
    engine::Vector2 offset;
    float fineOffsetX = 0.0f;
    float fineOffsetY = 0.0f;

    // Each component wrapped into 0..1 (x mod 1, plus 1 when negative).
    static engine::Vector2 Range01(const engine::Vector2& value);
    // a mod b, plus b when the remainder and b have opposite signs.
    static float Mod(float a, float b);

    void Start() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
