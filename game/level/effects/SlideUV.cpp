/*
 * Scrolls up to three texture offsets of one material by a velocity scaled with a growing speed.
 * Start records the start time, which textures exist and their first offsets. Update sets the
 * speed before it moves the offsets, because UpdatedOffset reads it.
 */
#include "game/level/effects/SlideUV.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"

void SlideUV::Start() {
    startTime = engine::Time::Now();
    engine::Renderer* renderer = GetGameObject()->GetComponent<engine::Renderer>();
    engine::Material* m = renderer ? renderer->GetMaterial() : nullptr;
    material = m;
    if (!m) return;
    // A property the material lacks leaves its flag false, and Update then skips that texture.
    auto take = [m](const char* name, bool& has, engine::Ref<engine::Texture>& texture, engine::Vector2& offset) {
        has = m->HasProperty(name);
        if (!has) return;
        texture = m->GetTexture(name);
        offset = m->GetTextureOffset(name);
    };
    take(MAIN, hasMain_, mainTex, mainOffset);
    take(BUMP, hasBump_, bumpTex, bumpOffset);
    take(SECONDARY, hasSecondary_, secTex, secondaryOffset);
}

engine::Vector2 SlideUV::UpdatedOffset(const engine::Vector2& offset) const {
    const engine::Vector2 moved = offset + velocity * (speed * engine::Time::DeltaTime());
    // Dropping whole turns keeps the numbers small, so precision does not fade over a long run:
    // 0.9 plus 0.2 becomes 0.1, and -0.9 minus 0.2 becomes -0.1.
    return {std::fmod(moved.x, 1.0f), std::fmod(moved.y, 1.0f)};
}

void SlideUV::Update() {
    engine::Material* m = material.Get();
    if (!m) return;
    // With the default values the speed is 1.5 after one second and stays at 2 from the second one
    // on.
    speed = engine::Mathf::Clamp(minimumSpeed + (engine::Time::Now() - startTime) * acceleration, minimumSpeed,
                                 maximumSpeed);
    auto slide = [&](const char* name, bool has, engine::Vector2& offset) {
        if (!has) return;
        // The running offset lives in this object and is not read back from the material, so an
        // offset set there by other code is overwritten.
        offset = UpdatedOffset(offset);
        m->SetTextureOffset(name, offset);
    };
    slide(MAIN, hasMain_, mainOffset);
    slide(BUMP, hasBump_, bumpOffset);
    slide(SECONDARY, hasSecondary_, secondaryOffset);
}

void SlideUV::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SlideUV, Behaviour>("SlideUV")
        .Field("velocity", &SlideUV::velocity)
        .Field("minimumSpeed", &SlideUV::minimumSpeed)
        .Field("maximumSpeed", &SlideUV::maximumSpeed)
        .Field("acceleration", &SlideUV::acceleration);
}
