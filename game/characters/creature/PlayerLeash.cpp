/*
 * Stretches a two-point line between the creature and Target, and fades the materials of the line
 * and the particles by the time since LastUpdate. Start looks up the parts and materials, Update
 * places them every frame, and ApplyTransparency writes the alpha. Target and LastUpdate are
 * written from outside: PlayerRaycastMovement sets both in its physics step, and once it stops
 * refreshing LastUpdate the fade runs out by itself.
 */
#include "game/characters/creature/PlayerLeash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/materials/Shader.h"
#include "game/common/Extensions.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/flow/settings/SettingKeys.h"

using engine::Vector3;

void PlayerLeash::Start() {
    colorId = engine::Shader::PropertyToID("_Color");
    mainTexStId = engine::Shader::PropertyToID("_MainTex_ST");
    Target = Vector3::Zero();
    // An infinitely old refresh clamps the fade input to 0, so the indicator counts as fully faded
    // until the first steering.
    LastUpdate = -std::numeric_limits<float>::infinity();
    model = Extensions::GetChild(Transform(), "Model");
    particles = Extensions::GetChild(Transform(), "Particles");
    if (!lineRenderer) lineRenderer = GameObject()->GetComponent<engine::LineRenderer>();
    if (lineRenderer) lineMaterial = lineRenderer->GetMaterial();
    if (particles)
        if (auto* r = particles->GetGameObject()->GetComponent<engine::Renderer>())
            particlesMaterial = r->GetMaterial();
    ApplyTransparency();
    SetEnabled(PersistenceManager::Configuration().GetBool(SettingKeys::DIRECTION_INDICATOR, true));
}

void PlayerLeash::Update() {
    engine::Transform* creature = Transform()->Parent() ? Transform()->Root() : Transform();
    const engine::Quaternion rotation = creature->Rotation();
    const Vector3 origin = creature->Position() + rotation * originOffset;
    const Vector3 end = Target + rotation * targetOffset;
    Transform()->SetPosition(origin + (end - origin) * position);
    if (lineRenderer) {
        lineRenderer->SetPositionCount(2);
        lineRenderer->SetPosition(0, origin);
        lineRenderer->SetPosition(1, end);
    }
    // Placed after the indicator itself has moved, since moving a parent would carry this child
    // away from the end point.
    if (particles) particles->SetPosition(end);
    ApplyTransparency();
}

void PlayerLeash::ApplyTransparency() {
    // With fadeDuration 0.8, a refresh 0.2 s ago gives 1 - 0.25 = 0.75 as input to the
    // interpolation.
    const float alpha =
        TimeManager::IsPaused()
            ? 0.0f
            : Interpolate::Get(engine::Mathf::Clamp01(1.0f - (engine::Time::Now() - LastUpdate) / fadeDuration),
                               fadeInterpolation);
    for (engine::Material* m : {lineMaterial.Get(), particlesMaterial.Get()}) {
        if (!m) continue;
        engine::Color c = m->GetColor(colorId);
        c.a = alpha;
        m->SetColor(colorId, c);
    }
}

void PlayerLeash::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PlayerLeash, Script>("PlayerLeash")
        .Field("fadeDuration", &PlayerLeash::fadeDuration)
        .Field("position", &PlayerLeash::position)
        .Field("originOffset", &PlayerLeash::originOffset)
        .Field("targetOffset", &PlayerLeash::targetOffset)
        .Field("lineRenderer", &PlayerLeash::lineRenderer);
}
