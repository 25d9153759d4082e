#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/rendering/frame/Camera.h"
#include "game/characters/creature/PlayerRaycastMovement.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class Credits3D;
class HUDController;
class ObjectSpawner;

// Deriz in the credits scene: a plainer movement than the game's. No stairs or slopes, no wall sliding, no
// interaction: the pointer moves the creature along the world z axis only (toward the point under it, not
// within a unit of it), the stick along the world axes. Back or Escape leaves the credits at any moment.
class EndScenePlayerMovement : public Script {
public:
    static constexpr int MOVEMENT_PLANE_LAYER = 27;
    static constexpr int SAFE_ZONE_LAYER = 30;
    static constexpr float DEAD_DISC_SQUARED = 2000.0f;

    int groundMask = 0;
    float minMovementSpeed = 1.0f;
    float maxMovementSpeed = 4.0f;
    engine::Ref<engine::GameObject> rotationPrefab;
    float moveSafeZoneSquareRadius = 20000.0f;
    float rotateSafeZoneSquareRadius = 100.0f;
    float longIdleTimeout = 10.0f;
    float interactionZoneSize = 4.0f;
    int interactionZoneSquareRadius = 0;
    engine::Ref<engine::PhysicMaterial> noFriction;
    engine::Ref<engine::PhysicMaterial> normalFriction;
    bool debug = false;
    float accelerationDuration = 0.5f;

    // Never set here: with all four parts zero the plane stays level and the stick is not turned.
    engine::Quaternion AddedRotation{0, 0, 0, 0};

    bool IsMoving() const { return isMoving; }
    void SetIsMoving(bool value);
    ::GroundState GetGroundState() const { return ::GroundState::Floor; }
    ::InputState GetInputState() const { return inputState; }
    bool InInteractionZone() const { return inInteractionZone; }
    static bool EscapePressed();

    bool SpawnersDone() const;
    bool InputAllowed() const;
    bool IsTouchInInteractionZone() const;
    float GetAccelerationFactor() const;
    static engine::Vector3 GetModifiedDirection(const engine::Vector3& v);
    static engine::Vector2 GetPercentageFromVector(const engine::Vector2& v);
    bool MouseInMoveSafeZone() const;
    bool MouseInRotateSafeZone() const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SwitchToIdle();
    void GroundTest();
    void Movement();
    engine::Vector3 PointerPosition() const;
    void SetFriction(engine::PhysicMaterial* material);

    engine::Ref<HUDController> hud;
    engine::Ref<Credits3D> credits3D;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> movementPlane;
    std::vector<engine::Ref<ObjectSpawner>> objectSpawners;
    float idleStart = 0.0f;
    bool isMoving = false;
    float colliderRadius = 0.25f;
    ::InputState inputState = ::InputState::Idle;
    bool inInteractionZone = false;
    bool useTouchInput = true;
    float accelerationStartTime = 0.0f;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
