#pragma once

#include "engine/animation/Animation.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// A chess piece: it stands still until the creature or the sleepwalker touches it, then takes off, flies to
// `targetLocation` as the wandering flyers do and is gone.
class ObjectStaticFlying : public Script {
public:
    static constexpr const char* TAKEOFF = "Takeoff";
    static constexpr float ACHIEVEMENT_PROGRESS = 20.0f;
    // The take-off clip runs this long before the piece flies.
    static constexpr float TAKEOFF_DELAY = 0.3f;

    engine::Ref<engine::Transform> targetLocation;
    float rotationSpeed = 300.0f;
    float speed = 2.0f;
    engine::Vector3 target;
    float halfTargetPrecision = 0.08f;
    engine::Quaternion targetRotation = engine::Quaternion::Identity();
    bool loggedMoveAchievement = false;
    bool move = false;
    float animationStartTime = 0.0f;
    engine::Ref<engine::Animation> flyingAnimation;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void SetTakeoffSpeed(float value);

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
