#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/common/Script.h"
#include "game/level/scenery/FowlType.h"
#include "game/level/scenery/ObjectRandomFlyingBounds.h"

namespace engine {
class TypeRegistry;
}

// A bird or a hat wandering inside its box: it flies forward at `speed`, turns toward a random target of the box
// at `rotationSpeed`, and picks the next target once there. Targets are never nearer than the distance it flies
// during a half turn, so it never circles a point it cannot reach.
class ObjectRandomFlying : public Script {
public:
    FowlType fowlType = FowlType::None;
    engine::Ref<ObjectRandomFlyingBounds> bounds;
    float rotationSpeed = 300.0f;
    float speed = 2.0f;
    engine::Vector3 target;
    float minimumDistance = 0.0f;
    // Compared with the squared distance to the target.
    float halfTargetPrecision = 0.08f;
    engine::Quaternion targetRotation = engine::Quaternion::Identity();

    // The distance flown during a half turn, plus the precision.
    static float MinimumDistance(float rotationSpeed, float speed, float halfTargetPrecision) {
        return 180.0f / rotationSpeed * speed + halfTargetPrecision;
    }
    // One frame of flight toward `target`: turn by at most rotationSpeed x deltaTime degrees (none when the frame
    // has no time), then fly forward.
    static void Steer(engine::Transform* flyer, const engine::Vector3& target, float rotationSpeed, float speed,
                      float deltaTime, engine::Quaternion& targetRotation);

    void Start() override;
    void Update() override;

private:
    void NewTarget();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
