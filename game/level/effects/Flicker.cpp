/*
 * Drives a light's intensity from Perlin noise, with a random coordinate picked once in Start and
 * time as the other.
 */
#include "game/level/effects/Flicker.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Light.h"

void Flicker::Start() { random = engine::Random::Range(0.0f, 65535.0f); }

void Flicker::Update() {
    engine::Light* light = GetGameObject()->GetComponent<engine::Light>();
    if (!light || !light->Enabled()) return;
    const engine::Animation* animation = GetGameObject()->GetComponent<engine::Animation>();
    // A playing animation keeps control of the light, so its intensity is not overwritten.
    if (animation && animation->IsPlaying()) return;
    // Time times 5 crosses one unit of noise in 0.2 seconds. A noise value of 0.5 gives 1.75 with
    // the default bounds.
    light->intensity =
        engine::Mathf::Lerp(minIntensity, maxIntensity, engine::Mathf::PerlinNoise(random, engine::Time::Now() * 5.0f));
}

void Flicker::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Flicker, Behaviour>("Flicker")
        .Field("minIntensity", &Flicker::minIntensity)
        .Field("maxIntensity", &Flicker::maxIntensity);
}
