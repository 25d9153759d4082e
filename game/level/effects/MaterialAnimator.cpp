/*
 * Steps a material's texture tiling and offset through a list of frames. Start prepares the delay,
 * the property id and a list with at least one entry, and Update relies on them.
 */
#include "game/level/effects/MaterialAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/materials/Shader.h"

void MaterialAnimator::Start() {
    index = 0;
    // Worked out once, so a later change of speed has no effect; a speed of 4 gives 0.25 seconds
    // per frame.
    delay = 1.0f / speed;
    nextFrame = engine::Time::Now();
    // The plain full-texture frame keeps the list from being empty, which the indexing and the
    // modulo in Update depend on.
    if (vectorFrames.empty()) vectorFrames.push_back({1.0f, 1.0f, 0.0f, 0.0f});
    engine::Renderer* renderer = GetGameObject()->GetComponent<engine::Renderer>();
    animationMaterial = renderer ? renderer->GetMaterial() : nullptr;
    propertyID = engine::Shader::PropertyToID("_MainTex_ST");
}

void MaterialAnimator::Update() {
    engine::Material* m = animationMaterial.Get();
    if (!m || engine::Time::Now() <= nextFrame) return;
    m->SetVector(propertyID, vectorFrames[static_cast<size_t>(index)]);
    index = (index + 1) % static_cast<int>(vectorFrames.size());
    // Counted from now and not from the missed time, so a slow frame causes no burst of catching
    // up.
    nextFrame = engine::Time::Now() + delay;
}

void MaterialAnimator::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MaterialAnimator, Behaviour>("MaterialAnimator")
        .Field("speed", &MaterialAnimator::speed)
        .Field("vectorFrames", &MaterialAnimator::vectorFrames);
}
