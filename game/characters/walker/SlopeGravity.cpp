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
    // Gravity presses into the surface and the movement frame tilts uphill, whichever way the slope rises along
    // its axis (a slope turned to rise toward -z or -x gets the mirrored gravity, not the +z or +x one, which would
    // pull the creature off it).
    if (std::fabs(f.z) > std::fabs(f.x)) {
        const float rise = f.z >= 0 ? 1.0f : -1.0f;
        Rotation = Quaternion::Euler(-45 * rise, 0, 0);
        Gravity = Vector3(0, -1, rise).Normalized();
    } else {
        const float rise = f.x >= 0 ? 1.0f : -1.0f;
        Rotation = Quaternion::Euler(0, 0, 45 * rise);
        Gravity = Vector3(rise, -1, 0).Normalized();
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
