#pragma once

#include <array>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class CameraZoomPinch;
class ControllerHandler;
class HUDController;
class PlayerGravityHandler;
class PlayerInteraction;
class PlayerLeash;

enum class InputState : int { Idle = 0, FreeMovement = 1, Interact = 2 };
enum class GroundState : int { Stairs = 0, Slope = 1, Floor = 2 };

// The creature's movement: every frame the player's input becomes an input state (hold still, move freely,
// interact); every physics step the body moves toward the point under the pointer, or along the stick, on a
// movement plane that follows the gravity of stairs and slopes, and the body state follows the ground.
class PlayerRaycastMovement : public Script {
public:
    static constexpr float TOUCH_INTERACT_WINDOW = 0.5f;
    static constexpr float DEAD_DISC_SQUARED = 2000.0f;
    static constexpr int MOVEMENT_PLANE_LAYER = 27;

    int groundMask = 0;
    int deadzoneMask = 0;
    engine::Quaternion AddedRotation = engine::Quaternion::Identity();
    float minMovementSpeed = 1.0f;
    float maxMovementSpeed = 4.0f;
    engine::Ref<engine::GameObject> rotationPrefab;
    float longIdleTimeout = 10.0f;
    engine::Ref<engine::PhysicMaterial> noFriction;
    engine::Ref<engine::PhysicMaterial> normalFriction;
    engine::Vector3 wallNormal;
    std::array<engine::Vector3, 4> directions;
    float lastFallVelocity = 0.0f;
    std::optional<float> inAirStart;
    bool inAir = true;
    engine::Ref<engine::Transform> movementPlane;
    float colliderRadius = 0.25f;
    bool useTouchInput = true;
    bool useControllerOnly = false;
    float moveTouchStart = 0.0f;
    bool isInteracting = false;
    bool debug = false;
    float accelerationDuration = 0.5f;
    float accelerationStartTime = 0.0f;
    float idleStart = 0.0f;
    engine::Vector3 lastSnapDirection;
    engine::Quaternion lastAddedRotation = engine::Quaternion::Identity();

    PlayerRaycastMovement();

    bool IsMoving() const { return isMoving; }
    void SetIsMoving(bool moving);
    ::GroundState GetGroundState() const { return groundState; }
    void SetGroundState(::GroundState state) { groundState = state; }
    ::InputState GetInputState() const { return inputState; }
    bool InInteractionZone() const { return inInteractionZone; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    // The pointer is outside the dead disc at the creature's spot on the screen (always true with a pad).
    bool InputAllowed() const;
    // The speed factor of the pointer's acceleration: from min/max speed up to 1 over accelerationDuration.
    float AccelerationFactor() const;
    // The way to go for a wish vector, sliding along an invisible wall that is pushed into.
    engine::Vector3 WallSlideDirection(const engine::Vector3& wish);

private:
    void HandleInput();
    void HandleTouch();
    bool InteractionZoneTest() const;
    engine::Vector3 PointerPosition() const;
    void SwitchToIdle();
    void HandleState();
    // False when the step ends early (no ground while carrying).
    bool GroundTest();
    void UpdatePlane();
    void Movement();
    void WalkingRule();
    void Face(const engine::Vector3& lookTarget);
    void SetLastLeashUpdate();
    void SetFriction(engine::PhysicMaterial* material);

    bool isMoving = false;
    ::GroundState groundState = ::GroundState::Floor;
    ::InputState inputState = ::InputState::Idle;
    bool inInteractionZone = false;

    engine::Ref<PlayerLeash> leash;
    engine::Ref<PlayerInteraction> playerInteraction;
    engine::Ref<HUDController> hud;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<CameraZoomPinch> cameraZoomPinch;
    engine::Ref<PlayerGravityHandler> playerGravity;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
