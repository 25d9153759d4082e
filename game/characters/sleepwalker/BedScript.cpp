#include "game/characters/sleepwalker/BedScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "game/common/Extensions.h"
#include "game/flow/director/WorldState.h"

void BedScript::Start() {
    if (engine::GameObject* rir = engine::GameObject::FindWithTag("Sleepwalker"))
        sleepwalkerTransform = rir->GetTransform();
    ambientColor = engine::RenderSettings::AmbientLight();
}

void BedScript::Update() {
    if (!sleepwalkerTransform) return;
    // From the losing or the win on, the death and win views own the ambient light and the bed's.
    if (WorldState::CurrentState >= WorldState::State::Losing) return;
    const float d = Extensions::XZMagnitude(sleepwalkerTransform->Position(), Transform()->Position());
    if (d > maxRadius) {
        // Rir walked away (or was put back on his marker): the level's own light comes back once, and is left to
        // whoever else sets it after that.
        if (lit) ApplyNearness(0.0f);
        return;
    }
    // Radii that meet leave no room to fade: the light is simply full.
    const float span = maxRadius - minRadius;
    ApplyNearness(span > 0.0f ? (maxRadius - std::max(d, minRadius)) / span : 1.0f);
}

void BedScript::ApplyNearness(float f) {
    if (spotlight) {
        spotlight->intensity = f * maxLightIntensity;
        spotlight->spotAngle = maxLightSpotAngle * f;
    }
    engine::RenderSettings::SetAmbientLight(
        {ambientColor.r * (1.0f - f), ambientColor.g * (1.0f - f), ambientColor.b * (1.0f - f), ambientColor.a});
    lit = f > 0.0f;
}

void BedScript::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<BedScript, Script>("BedScript")
        .Field("spotlight", &BedScript::spotlight)
        .Field("maxRadius", &BedScript::maxRadius)
        .Field("minRadius", &BedScript::minRadius)
        .Field("maxLightIntensity", &BedScript::maxLightIntensity)
        .Field("maxLightSpotAngle", &BedScript::maxLightSpotAngle);
}
