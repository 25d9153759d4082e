/*
 * Turns its object toward a target in steps limited by the frame's length.
 */
#include "game/level/scenery/LookAt.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/registry/TypeBuilder.h"

// Drops the rotation set in the scene; the first turn starts from no rotation.
void LookAt::Start() { Transform()->SetRotation(engine::Quaternion::Identity()); }

void LookAt::Update() {
    // No positive float is below denorm_min, so this stops at a time scale of zero but not in slow
    // motion.
    if (engine::Time::TimeScale() < std::numeric_limits<float>::denorm_min()) return;
    engine::Transform* goal = target.Get();
    if (!goal) return;
    engine::Transform* own = Transform();
    const engine::Quaternion wanted = engine::Quaternion::LookRotation(goal->Position() - own->Position());
    // At 180 degrees per second a frame of 0.02 seconds turns at most 3.6 degrees.
    own->SetRotation(
        engine::Quaternion::RotateTowards(own->Rotation(), wanted, rotationSpeed * engine::Time::DeltaTime()));
}

void LookAt::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LookAt, Script>("LookAt")
        .Field("target", &LookAt::target)
        .Field("rotationSpeed", &LookAt::rotationSpeed);
}
