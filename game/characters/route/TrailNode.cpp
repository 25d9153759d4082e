/*
 * Puts a mark on its grid cell, lets it stand for livingTime of level time, then thins its colour
 * frame by frame until it destroys itself. Update calls FadeOut each frame once the time is up,
 * and the progress is kept in the material's own alpha.
 */
#include "game/characters/route/TrailNode.h"

#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/materials/Material.h"
#include "game/common/Extensions.h"

void TrailNode::Start() {
    startTime = engine::Time::TimeSinceLevelLoad();
    Extensions::SnapWholePosition(Transform());
    Extensions::SnapRotation(Transform());
}

void TrailNode::Update() {
    if (engine::Time::TimeSinceLevelLoad() - startTime < livingTime) return;
    fadeOut = true;
    FadeOut();
}

void TrailNode::FadeOut() {
    engine::Renderer* renderer = GameObject()->GetComponentInChildren<engine::Renderer>();
    // A mark without a picture has nothing to fade: it goes at once.
    float alpha = 0.0f;
    if (renderer) {
        engine::Material* material = renderer->GetMaterial();
        engine::Color colour = material->GetColor();
        // At 0.02 seconds a frame and a fadeOutTime of 2 this takes off 0.01, so a mark starting
        // at alpha 0.5 is gone after one second. A fadeOutTime of zero takes the whole alpha at
        // once, which avoids dividing by it.
        colour.a -= fadeOutTime > 0.0f ? engine::Time::DeltaTime() / fadeOutTime : colour.a;
        material->SetColor(colour);
        alpha = colour.a;
    }
    if (alpha <= 0.0f) engine::Object::Destroy(GameObject());
}

void TrailNode::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TrailNode, Script>("TrailNode")
        .Field("livingTime", &TrailNode::livingTime)
        .Field("fadeOutTime", &TrailNode::fadeOutTime)
        .Method("FadeOut", &TrailNode::FadeOut);
}
