#include "game/characters/walker/SlopeGravity.h"

#include "engine/registry/TypeBuilder.h"

#include <cmath>

using engine::Quaternion;
using engine::Vector3;

void SlopeGravity::Start() {
    engine::Transform* t = Transform();
    const Vector3 p = t->Position(), f = t->Forward(), u = t->Up(), s = t->LocalScale();
    StartPosition = p - f * (s.z / 2 + LINE_EXTENSION) - u * (s.y / 2);
    EndPosition = p + f * (s.z / 2 + LINE_EXTENSION) + u * (s.y / 2);
    if (std::fabs(f.z) > std::fabs(f.x)) {
        Rotation = Quaternion::Euler(-45, 0, 0);
        Gravity = Vector3(0, -1, 1).Normalized();
    } else {
        Rotation = Quaternion::Euler(0, 0, 45);
        Gravity = Vector3(1, -1, 0).Normalized();
    }
}

std::shared_ptr<SlopeInformation> SlopeGravity::GetSlopeInformation(float height) {
    engine::Transform* t = Transform();
    const Vector3 raise = (t->Up() - t->Forward()).Normalized() * height;
    auto info = std::make_shared<SlopeInformation>();
    info->ID = GameObject()->GetInstanceID();
    info->Rotation = Rotation;
    info->Gravity = Gravity;
    info->StartPosition = StartPosition + raise;
    info->EndPosition = EndPosition + raise;
    return info;
}

void SlopeGravity::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SlopeGravity, Script>("SlopeGravity");
}
