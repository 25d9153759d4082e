#pragma once

#include "engine/math/Vector2.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/textures/Texture.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Scrolls the textures of its renderer's own material (main, bump and secondary, those it has), speeding up
// from `minimumSpeed` to `maximumSpeed` at `acceleration` per second of game time.
class SlideUV : public engine::Behaviour {
public:
    static constexpr const char* MAIN = "_MainTex";
    static constexpr const char* BUMP = "_BumpMap";
    static constexpr const char* SECONDARY = "_SecTex";

    engine::Vector2 velocity;
    float minimumSpeed = 1.0f;
    float maximumSpeed = 2.0f;
    float acceleration = 0.5f;

    // The offset one frame further on, kept within -1..1 with its sign (a leftward scroll stays below 0).
    engine::Vector2 UpdatedOffset(const engine::Vector2& offset) const;

    float startTime = 0.0f;
    float speed = 1.0f;
    engine::Ref<engine::Material> material;
    engine::Ref<engine::Texture> mainTex, secTex, bumpTex;
    engine::Vector2 mainOffset, secondaryOffset, bumpOffset;

    void Start() override;
    void Update() override;

private:
    bool hasMain_ = false, hasSecondary_ = false, hasBump_ = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
