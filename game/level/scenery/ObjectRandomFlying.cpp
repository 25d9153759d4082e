/*
 * Moves an object along bending paths between points drawn from a bounds object. Start draws the
 * first target; each Update then steers one step and draws another target on arrival. The steering
 * step is static and works only on what it is passed, so other flyers can use it with their own
 * target and rotation.
 */
#include "game/level/scenery/ObjectRandomFlying.h"

#include <string>

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"

void ObjectRandomFlying::Steer(engine::Transform* flyer, const engine::Vector3& target, float rotationSpeed,
                               float speed, float deltaTime, engine::Quaternion& targetRotation) {
    targetRotation = engine::Quaternion::LookRotation(target - flyer->Position(), engine::Vector3::Up());
    // At 300 degrees per second, a frame of 0.02 s turns the flyer by at most 6 degrees.
    if (deltaTime != 0.0f)
        flyer->SetRotation(
            engine::Quaternion::RotateTowards(flyer->Rotation(), targetRotation, rotationSpeed * deltaTime));
    // The move follows the flyer's nose after the turn, not the straight line to the target, so
    // the path bends until the turn is complete.
    flyer->SetPosition(flyer->Position() + flyer->Rotation() * engine::Vector3::Forward() * (speed * deltaTime));
}

void ObjectRandomFlying::Start() {
    minimumDistance = MinimumDistance(rotationSpeed, speed, halfTargetPrecision);
    if (!bounds) {
        engine::Logger::Warning("ObjectRandomFlying on \"" + GameObject()->name +
                                "\" has no bounds to fly in; it stays where it is.");
        return;
    }
    NewTarget();
}

void ObjectRandomFlying::NewTarget() {
    // Worked out again for each target, so a speed changed in between counts. The defaults give
    // 180 / 300 * 2 + 0.08 = 1.28.
    minimumDistance = MinimumDistance(rotationSpeed, speed, halfTargetPrecision);
    const engine::Vector3 here = Transform()->Position();
    target = bounds->GetRandomPosition();
    const engine::Vector3 away = target - here;
    // A point drawn too near is pushed out along the same line: one 0.5 away moves to 1.28 away
    // with the default values.
    if (away.Magnitude() < minimumDistance) {
        // Straight ahead when the point drawn is the flyer's own.
        const engine::Vector3 direction =
            away.SqrMagnitude() > 0.0f ? away.Normalized() : Transform()->Rotation() * engine::Vector3::Forward();
        target = here + direction * minimumDistance;
    }
}

void ObjectRandomFlying::Update() {
    if (!bounds) return;
    engine::Transform* own = Transform();
    Steer(own, target, rotationSpeed, speed, engine::Time::DeltaTime(), targetRotation);
    // The distance is squared, so a precision of 0.08 is met at about 0.28 units from the target.
    if ((target - own->Position()).SqrMagnitude() < halfTargetPrecision) NewTarget();
}

void ObjectRandomFlying::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ObjectRandomFlying, Script>("ObjectRandomFlying")
        .Field("fowlType", &ObjectRandomFlying::fowlType)
        .Field("bounds", &ObjectRandomFlying::bounds)
        .Field("rotationSpeed", &ObjectRandomFlying::rotationSpeed)
        .Field("speed", &ObjectRandomFlying::speed)
        .Field("halfTargetPrecision", &ObjectRandomFlying::halfTargetPrecision);
}
