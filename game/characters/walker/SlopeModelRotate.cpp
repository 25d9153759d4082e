/*
 * Keeps a list of the slopes the object is touching, filled and emptied by the trigger callbacks,
 * and has Update tilt the controller child by the one whose middle is nearest. The tilt is built
 * on the model child's current rotation and grows, holds and fades with the progress along the
 * slope's line.
 */
#include "game/characters/walker/SlopeModelRotate.h"

#include "engine/physics/Collider.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/walker/GravityVolumes.h"
#include "game/characters/walker/SlopeGravity.h"
#include "game/common/Extensions.h"

using engine::Quaternion;

namespace {

// The tilt blends in over the first and out over the last 0.4 of the slope's line.
constexpr float TILT_IN_END = 0.4f;
constexpr float TILT_OUT_START = 0.6f;
// This is 1 / 0.4, which stretches each blend zone to the full range from 0 to 1.
constexpr float TILT_FACTOR = 2.5f;

}  // namespace

void SlopeModelRotate::Start() {
    slopes.clear();
    controller = Extensions::FindChildByName(Transform(), controllerName);
    model = Extensions::FindChildByName(Transform(), modelName);
}

void SlopeModelRotate::Update() {
    if (!controller || !model) return;
    const auto slope = GravityVolume::ClosestSlope(slopes, Transform()->Position());
    if (!slope) return;
    const float t = GravityVolume::GetT(Transform()->Position(), slope->StartPosition, slope->EndPosition);
    const Quaternion m = model->Rotation();
    // The slope's rotation goes on the left, so it tilts the model about the world axes and not
    // the model's own.
    const Quaternion tilted = slope->Rotation * m;
    // At t 0.2 the blend is 0.5, half tilted; on the way out t 0.8 gives (0.8 - 0.6) * 2.5 = 0.5
    // again.
    if (t < TILT_IN_END) controller->SetRotation(Quaternion::Slerp(m, tilted, t * TILT_FACTOR));
    else if (t > TILT_OUT_START)
        controller->SetRotation(Quaternion::Slerp(tilted, m, (t - TILT_OUT_START) * TILT_FACTOR));
    else controller->SetRotation(tilted);
}

void SlopeModelRotate::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->GetGameObject()->tag != "Slope") return;
    if (auto* volume = other->GetGameObject()->GetComponent<SlopeGravity>())
        slopes.push_back(volume->GetSlopeInformation(entityHeight));
}

void SlopeModelRotate::OnTriggerExit(engine::Collider* other) {
    if (!other || other->GetGameObject()->tag != "Slope") return;
    const int id = other->GetGameObject()->GetInstanceID();
    std::erase_if(slopes, [id](const auto& s) { return s->ID == id; });
    // Update leaves the controller alone once the list is empty, so the last tilt would stay
    // without this reset.
    if (slopes.empty() && controller) controller->SetLocalRotation(Quaternion::Identity());
}

void SlopeModelRotate::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SlopeModelRotate, Script>("SlopeModelRotate")
        .Field("controllerName", &SlopeModelRotate::controllerName)
        .Field("modelName", &SlopeModelRotate::modelName)
        .Field("entityHeight", &SlopeModelRotate::entityHeight);
}
