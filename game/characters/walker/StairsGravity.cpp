/*
 * Describes a stairs volume to a body inside it: the line through its box, and the gravity and
 * matching rotation at either end. Start stores the line and GetStairsInformation copies it,
 * raised, into a new record, so Start has to run first.
 */
#include "game/characters/walker/StairsGravity.h"

#include "engine/registry/TypeBuilder.h"

using engine::Quaternion;
using engine::Vector3;

Vector3 StairsGravity::GravityDirection(Gravity g) {
    switch (g) {
        case Gravity::PushX: return {1, 0, 0};
        case Gravity::PushZ: return {0, 0, 1};
        default: return {0, -1, 0};
    }
}

Quaternion StairsGravity::GravityRotation(Gravity g) {
    switch (g) {
        // Turns the up axis to -x, against the +x pull; PushZ likewise turns it to -z.
        case Gravity::PushX: return Quaternion::Euler(0, 0, 90);
        case Gravity::PushZ: return Quaternion::Euler(-90, 0, 0);
        default: return Quaternion::Identity();
    }
}

void StairsGravity::Start() {
    engine::Transform* t = Transform();
    const Vector3 p = t->Position(), f = t->Forward(), u = t->Up(), s = t->LocalScale();
    // The line is the box's diagonal: at the origin with y and z scales of 2 and no rotation, it
    // runs from (0,-1,-1) to (0,1,1).
    StartPosition = p - f * (s.z / 2) - u * (s.y / 2);
    EndPosition = p + f * (s.z / 2) + u * (s.y / 2);
}

std::shared_ptr<StairsInformation> StairsGravity::GetStairsInformation(float height) {
    engine::Transform* t = Transform();
    // Up minus forward is perpendicular to a 45-degree line, so a height of 0.5 gives about 0.35
    // up and 0.35 back.
    const Vector3 raise = (t->Up() - t->Forward()).Normalized() * height;
    auto info = std::make_shared<StairsInformation>();
    info->Rotation = t->Rotation();
    info->StartPosition = StartPosition + raise;
    info->EndPosition = EndPosition + raise;
    info->FromGravity = GravityDirection(from);
    info->ToGravity = GravityDirection(to);
    info->FromRotation = GravityRotation(from);
    info->ToRotation = GravityRotation(to);
    info->Forward = t->Forward();
    info->Up = t->Up();
    return info;
}

void StairsGravity::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<Gravity>("StairsGravity.Gravity", GRAVITY_NAMES);
    registry.Register<StairsGravity, Script>("StairsGravity")
        .Field("from", &StairsGravity::from)
        .Field("to", &StairsGravity::to);
}
