/*
 * Turns touch, mouse or controller input into the creature's walking, and keeps its body state
 * (idle, walking, falling, landing) up to date. Update reduces the input to one inputState, which
 * the physics step then reads: HandleState runs the ground test, moves an unseen plane under the
 * creature, and walks towards the point where the pointer's ray meets that plane. AddedRotation is
 * the movement frame shared by these steps, so that walking, falling and wall sliding also work
 * when the creature's up is not the world's. Collision callbacks supply the wall normal that bends
 * the walking direction.
 */
#include "game/characters/creature/PlayerRaycastMovement.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/creature/PlayerGravityHandler.h"
#include "game/characters/creature/PlayerInteraction.h"
#include "game/characters/creature/PlayerLeash.h"
#include "game/characters/creature/PlayerState.h"
#include "game/common/Extensions.h"
#include "game/common/Log.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/level/camera/CameraZoomPinch.h"
#include "game/ui/hud/HUDController.h"
#include "game/ui/input/ControllerHandler.h"

using engine::Quaternion;
using engine::Vector3;
using BodyState = PlayerState::State;

namespace {

// Fall and landing thresholds of the ground test (speeds along the movement frame's up axis).
constexpr float SHORT_FALL_SPEED = 2.1f;
constexpr float LONG_FALL_SPEED = 8.0f;
// Seconds since the short fall began; both this and the speed threshold must be exceeded before a
// fall counts as long.
constexpr float LONG_FALL_DELAY = 0.31f;
constexpr float LANDING_SPEED_CHANGE = 2.08f;
// About 47 degrees. The diagonals are 90 degrees apart, so a wish midway between two of them (45
// degrees, dot 0.71) still keeps the current one, which stops flickering between both.
constexpr float KEEP_SLIDING_DOT = 0.68f;
// For a level wish of length 1 this means within 60 degrees of straight into the wall.
constexpr float PUSHING_INTO_WALL = 0.5f;

float Now() { return engine::Time::Now(); }

}  // namespace

// The four diagonals of the movement frame, in its local axes; WallSlideDirection turns them by
// AddedRotation before use.
PlayerRaycastMovement::PlayerRaycastMovement() {
    directions = {Vector3(1, 0, 1).Normalized(), Vector3(1, 0, -1).Normalized(), Vector3(-1, 0, 1).Normalized(),
                  Vector3(-1, 0, -1).Normalized()};
}

// Only the change from resting to moving restarts the acceleration ramp, so calling this with true
// in every step does not hold the creature at its starting speed.
void PlayerRaycastMovement::SetIsMoving(bool moving) {
    if (moving && !isMoving) accelerationStartTime = Now();
    isMoving = moving;
}

void PlayerRaycastMovement::Start() {
    // Stays true until the ground test clears it, which keeps WalkingRule from reporting a walk
    // before then.
    inAir = true;
    leash = GameObject()->GetComponentInChildren<PlayerLeash>(true);
    playerInteraction = GameObject()->GetComponent<PlayerInteraction>();
    ControllerHandler::Instance();
    if (engine::GameObject* h = engine::GameObject::Find(HUDController::OBJECT_NAME))
        hud = h->GetComponent<HUDController>();
    mainCamera = engine::Camera::Main();
    if (mainCamera) cameraZoomPinch = mainCamera->GetGameObject()->GetComponent<CameraZoomPinch>();
    playerGravity = GameObject()->GetComponent<PlayerGravityHandler>();
    if (rotationPrefab) {
        engine::GameObject* plane = engine::Instantiate(rotationPrefab.Get(), Vector3::Zero(), Quaternion::Identity());
        // The plane has a layer of its own because the steering ray in Movement tests that layer
        // alone; scenery in front of it can't catch the ray.
        plane->SetLayer(MOVEMENT_PLANE_LAYER);
        movementPlane = plane->GetTransform();
    }
    auto* sphere = GameObject()->GetComponent<engine::SphereCollider>();
    // Length of the ground ray, measured from the body's position: a sphere of radius 0.5 gives
    // 0.75, leaving a quarter unit of reach below the sphere.
    colliderRadius = (sphere ? sphere->Radius() : 0.0f) + 0.25f;
    groundState = ::GroundState::Floor;
    AddedRotation = Quaternion::Identity();
}

// ---- Input ----

void PlayerRaycastMovement::Update() {
    if (TimeManager::CurrentState() == TimeManager::State::Paused) return;
    HandleInput();
    if (playerInteraction) playerInteraction->HandleObjectInteraction();
}

// The sources are asked in a fixed order, and the first that applies decides: HUD lock,
// controller, mouse, touch. Fast-forward outside the credits also forces the body state to idle on
// each call, which keeps restarting the idle clock.
void PlayerRaycastMovement::HandleInput() {
    useTouchInput = ControllerHandler::ControlMode != ControllerHandler::ControlType::Mouse;
    if (TimeManager::FastForward() && !SceneManager::IsCredits()) SwitchToIdle();
    inInteractionZone = InteractionZoneTest();
    if (hud && hud->PlayerLock()) {
        inputState = ::InputState::Idle;
        return;
    }
    if (ControllerHandler::ControllerEnabled()) {
        inputState = ControllerHandler::MovedLeftStick() && !TimeManager::FastForward() ? ::InputState::FreeMovement
                                                                                        : ::InputState::Idle;
        return;
    }
    if (!useTouchInput || useControllerOnly) {
        // Only the press and the release change the state; between them it keeps FreeMovement, so
        // holding the button keeps the creature walking.
        if (engine::Input::GetMouseButtonDown(0)) inputState = ::InputState::FreeMovement;
        else if (engine::Input::GetMouseButtonUp(0)) inputState = ::InputState::Idle;
        return;
    }
    HandleTouch();
}

// Decides whether the first finger steers or interacts. Without a finger the last inputState is
// left standing, so the result of a release is still there in later frames.
void PlayerRaycastMovement::HandleTouch() {
    const int count = engine::Input::TouchCount();
    if (count == 0) return;
    if (debug) Log::Debug("Number of touches: " + std::to_string(count));
    const engine::Touch touch = engine::Input::GetTouch(0);
    PlayerInteraction* interaction = playerInteraction.Get();
    const bool carrying = interaction && inInteractionZone && interaction->objectInFront;
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            // A touch that starts on a usable object, or in the dead zone while an object is in
            // hand, holds the creature still and opens the interaction window.
            if ((interaction && interaction->IsPointOverObject({touch.position.x, touch.position.y, 0})) || carrying) {
                moveTouchStart = Now();
                inputState = ::InputState::Idle;
                isInteracting = true;
            } else {
                inputState = ::InputState::FreeMovement;
                isInteracting = false;
            }
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            // The time is renewed as long as the finger stays on the interaction, so even a long
            // hold ends as Interact. Once this fails, isInteracting is cleared and the finger
            // steers until a new touch begins.
            if (isInteracting && ((interaction && interaction->objectHighlighted) || carrying)) {
                moveTouchStart = Now();
                inputState = ::InputState::Idle;
            } else {
                inputState = ::InputState::FreeMovement;
                isInteracting = false;
            }
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            // The window counts from the last renewal of moveTouchStart, not from the start of
            // this touch. A finger that has been steering for longer than the window therefore
            // ends in Idle.
            inputState = Now() - moveTouchStart < TOUCH_INTERACT_WINDOW ? ::InputState::Interact : ::InputState::Idle;
            break;
    }
}

void PlayerRaycastMovement::LateUpdate() {
    if (TimeManager::CurrentState() == TimeManager::State::Paused) return;
    if (hud && hud->PlayerLock()) return;
    if (!useTouchInput && engine::Input::GetMouseButtonUp(0)) inputState = ::InputState::Idle;
}

Vector3 PlayerRaycastMovement::PointerPosition() const {
    if (useTouchInput && engine::Input::TouchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        return {touch.position.x, touch.position.y, 0};
    }
    return engine::Input::MousePosition();
}

bool PlayerRaycastMovement::InteractionZoneTest() const {
    if (useControllerOnly || (useTouchInput && engine::Input::TouchCount() == 0) || !mainCamera) return false;
    const engine::Ray ray = mainCamera->ScreenPointToRay(PointerPosition());
    // All hits are searched, not just the nearest, since another collider on deadzoneMask may lie
    // in front of the one named "DeadZone".
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(ray, std::numeric_limits<float>::infinity(), deadzoneMask))
        if (hit.collider->GetGameObject()->name == "DeadZone") return true;
    return false;
}

// Refuses steering while the pointer is within a small disc around the creature, where the
// direction to it would be ill-defined. A controller has no pointer and passes at once.
bool PlayerRaycastMovement::InputAllowed() const {
    if (ControllerHandler::ControllerEnabled()) return true;
    const Vector3 p = PointerPosition();
    // The dead disc sits just below where the creature shows: the camera frames the board, so that is not always
    // the middle of the screen.
    Vector3 centre{static_cast<float>(engine::Screen::Width() / 2), 0.5f * static_cast<float>(engine::Screen::Height()),
                   0};
    if (mainCamera) centre = mainCamera->WorldToScreenPoint(Transform()->Position());
    const float dx = p.x - centre.x;
    // On a screen 1000 pixels high the disc's centre lies 40 pixels below the creature's screen
    // point.
    const float dy = p.y - (centre.y - 0.04f * static_cast<float>(engine::Screen::Height()));
    return dx * dx + dy * dy >= DEAD_DISC_SQUARED;
}

// The share of maxMovementSpeed to walk at, rising linearly from the minimum. With speeds 2 and 4,
// halfway through the ramp, r is 0.5 and the result is 0.5 + 0.5 * 0.5 = 0.75, a speed of 3.
float PlayerRaycastMovement::AccelerationFactor() const {
    const float r = minMovementSpeed / maxMovementSpeed;
    float s = (Now() - accelerationStartTime) / accelerationDuration;
    // A zero duration at the very start of the ramp gives 0 / 0; it counts as a finished ramp.
    // Later the division gives infinity, which the clamp turns into 1.
    if (std::isnan(s)) s = 1.0f;
    return r + (1.0f - r) * engine::Mathf::Clamp01(s);
}

// ---- Physics step ----

void PlayerRaycastMovement::FixedUpdate() {
    switch (WorldState::CurrentState) {
        case WorldState::State::ShortPause:
        case WorldState::State::Playing:
        case WorldState::State::GameOver: HandleState(); break;
        case WorldState::State::Losing:
        case WorldState::State::Outro: SwitchToIdle(); break;
        default: break;
    }
}

// Restarts the long-idle clock and, through isMoving, lets the next walk begin a new ramp.
// inputState is left alone, so a finger still held down can set the creature walking again in a
// later step.
void PlayerRaycastMovement::SwitchToIdle() {
    idleStart = Now();
    PlayerState::currentState = BodyState::Idle;
    isMoving = false;
}

// The order matters: the ground test settles inAir and the body state for WalkingRule, and the
// plane must be in place before Movement casts its ray at it.
void PlayerRaycastMovement::HandleState() {
    switch (PlayerState::currentState) {
        case BodyState::Idle:
            if (Now() - idleStart > longIdleTimeout) PlayerState::currentState = BodyState::LongIdle;
            [[fallthrough]];
        case BodyState::LongIdle:
        case BodyState::Walking:
        case BodyState::FallingLong:
        case BodyState::FallingShort:
            GroundTest();
            UpdatePlane();
            Movement();
            break;
        // Landing lasts until the next step handled here, which only switches to idle without
        // testing the ground or moving.
        case BodyState::Landing: SwitchToIdle(); break;
        case BodyState::Spawning:
        case BodyState::Despawning: break;
    }
}

// Classifies the creature as grounded, falling or landing from a short ray along gravity and from
// the velocity along the movement frame's up axis. False means there is no body, or an object is
// carried in the air; lastFallVelocity then keeps its old value.
bool PlayerRaycastMovement::GroundTest() {
    engine::Rigidbody* body = Rigidbody();
    if (!body) return false;
    // Turning the velocity back by AddedRotation makes y the frame's up axis whichever way the
    // creature stands. speed drops the sign, so a fast rise passes the fall thresholds too.
    const float a = (Quaternion::Inverse(AddedRotation) * body->Velocity()).y;
    const float speed = std::fabs(a);
    const Vector3 down = playerGravity ? playerGravity->gravityDirection : Vector3(0, -1, 0);
    const bool idleHanded = PlayerState::currentInteractingState == PlayerState::InteractingState::Idle;
    if (engine::Physics::Raycast(body->Position(), down, colliderRadius, groundMask)) {
        SetFriction(normalFriction.Get());
        inAir = false;
        // A walking creature is also set to Idle here in each grounded step, and Movement makes it
        // Walking again. idleStart is thus renewed while walking, and the long-idle time counts
        // from the last walking step.
        if (!PlayerStateUtility::IsIdle(PlayerState::currentState)) {
            PlayerState::currentState = BodyState::Idle;
            idleStart = Now();
        }
    } else {
        SetFriction(noFriction.Get());
        // A carried object keeps the creature's falls out of the record.
        if (!idleHanded) return false;
        const BodyState state = PlayerState::currentState;
        if (state == BodyState::FallingShort && speed > LONG_FALL_SPEED && inAirStart &&
            Now() - *inAirStart > LONG_FALL_DELAY) {
            PlayerState::currentState = BodyState::FallingLong;
        } else if (state != BodyState::FallingLong && state != BodyState::FallingShort && speed > SHORT_FALL_SPEED) {
            PlayerState::currentState = BodyState::FallingShort;
            inAir = true;
            inAirStart = Now();
        }
    }
    // A low speed ends inAir even if the ray found no ground, as at the top of an arc.
    if (idleHanded && speed < SHORT_FALL_SPEED) {
        inAir = false;
        const bool inChanger = playerGravity && playerGravity->InGravityChanger();
        // A landing is a sudden change of velocity after a recorded fall: from -5 to 0 changes by
        // 5 and counts, from -2 to 0 does not. Changes inside a gravity changer are left out, and
        // clearing inAirStart lets each fall land only once.
        if (std::fabs(a - lastFallVelocity) > LANDING_SPEED_CHANGE && !inChanger && inAirStart && Now() > *inAirStart) {
            inAirStart.reset();
            PlayerState::currentState = BodyState::Landing;
        }
    }
    lastFallVelocity = a;
    return true;
}

void PlayerRaycastMovement::UpdatePlane() {
    if (!movementPlane) return;
    engine::Transform* self = Transform();
    movementPlane->SetPosition(self->Position() - self->Up() * 0.5f);
    const bool onSlope = playerGravity && playerGravity->OnSlope();
    // On a slope the plane stays level in the world; Movement makes up for this by turning the
    // steering vector by AddedRotation itself.
    movementPlane->SetRotation(onSlope ? Quaternion::Identity() : AddedRotation);
}

void PlayerRaycastMovement::Movement() {
    const bool zooming = cameraZoomPinch && cameraZoomPinch->IsZooming;
    if (inputState != ::InputState::FreeMovement || !InputAllowed() || zooming || TimeManager::FastForward()) {
        isMoving = false;
        return;
    }
    engine::Rigidbody* body = Rigidbody();
    if (!body) return;
    const float step = engine::Time::DeltaTime();
    const Vector3 position = body->Position();
    if (ControllerHandler::ControllerEnabled()) {
        if (!ControllerHandler::MovedLeftStick()) return;
        SetIsMoving(true);
        Vector3 direction = (AddedRotation * Quaternion::Euler(0, -45, 0)) * ControllerHandler::Movement;
        // Limits the stick to length 1, so a diagonal of (1, 0, 1) is no faster than a straight
        // push, while a half-tilted stick still walks at half speed.
        direction = Vector3::ClampMagnitude(direction, 1.0f);
        body->MovePosition(position + direction * maxMovementSpeed * step);
        WalkingRule();
        Face(position + direction);
        return;
    }
    if (useControllerOnly || !mainCamera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(mainCamera->ScreenPointToRay(PointerPosition()), hit,
                                  std::numeric_limits<float>::infinity(), 1 << MOVEMENT_PLANE_LAYER))
        return;
    // Undoes the half unit by which UpdatePlane lowered the plane, bringing the target back to the
    // height of the creature's centre so that the walk doesn't aim downwards.
    const Vector3 target = hit.point + Transform()->Up() * 0.5f;
    if (leash) leash->Target = target;
    SetLastLeashUpdate();
    Vector3 d = target - Transform()->Position();
    if (playerGravity && playerGravity->OnSlope()) d = AddedRotation * d;
    // Must come before AccelerationFactor is read below, because a new slide direction restarts
    // the ramp.
    const Vector3 direction = WallSlideDirection(d);
    body->MovePosition(position + direction * maxMovementSpeed * AccelerationFactor() * step);
    WalkingRule();
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    SetIsMoving(true);
    inputState = ::InputState::FreeMovement;
    // Within half a unit of the target the creature keeps its facing; so close, a small pointer
    // move would swing it round.
    if (d.SqrMagnitude() >= 0.25f) Face(Transform()->Position() + d);
}

// Falling and landing states set by the ground test take precedence over walking, even while the
// creature is being steered.
void PlayerRaycastMovement::WalkingRule() {
    if (!inAir && PlayerState::currentState != BodyState::Landing) PlayerState::currentState = BodyState::Walking;
}

void PlayerRaycastMovement::Face(const Vector3& lookTarget) {
    engine::Transform* self = Transform();
    const bool carrying = PlayerStateUtility::IsPickedUp(PlayerState::currentInteractingState);
    if (groundState == ::GroundState::Slope && carrying) {
        // Giving the look target the creature's own height and using the world's up keeps a
        // carrying creature level on a slope instead of tilting along it.
        self->LookAt(Extensions::ReplaceY(lookTarget, self->Position().y), Vector3::Up());
    } else {
        const Vector3 down = playerGravity ? playerGravity->gravityDirection : Vector3(0, -1, 0);
        self->LookAt(lookTarget, -down);
    }
}

// Returns the wish unchanged unless it pushes into a wall, and otherwise the closest diagonal of
// the movement frame. With no added rotation, a wall normal of (1, 0, 0) and a wish of (-0.8, 0,
// 0.6), the push is 0.8, so the result is (-0.71, 0, 0.71).
Vector3 PlayerRaycastMovement::WallSlideDirection(const Vector3& wish) {
    const Vector3 n = wish.Normalized();
    Vector3 local = Quaternion::Inverse(AddedRotation) * n;
    local.y = 0.0f;
    const Vector3 flat = AddedRotation * local;
    if (wallNormal.SqrMagnitude() == 0.0f || -Vector3::Dot(flat, wallNormal) < PUSHING_INTO_WALL) {
        // A zero vector marks that no slide is running; its dot product is 0, below
        // KEEP_SLIDING_DOT, so the next push into a wall picks a fresh diagonal.
        lastSnapDirection = Vector3::Zero();
        return n;
    }
    // The kept diagonal is in world axes, so it holds only while the movement frame has not
    // turned.
    if (AddedRotation == lastAddedRotation && Vector3::Dot(flat, lastSnapDirection) >= KEEP_SLIDING_DOT)
        return lastSnapDirection;
    accelerationStartTime = Now();
    std::array<Vector3, 4> turned;
    for (size_t i = 0; i < 4; ++i) turned[i] = AddedRotation * directions[i];
    lastSnapDirection = Extensions::ToClosestDirection(flat, turned);
    lastAddedRotation = AddedRotation;
    return lastSnapDirection;
}

// Renews the indicator's time stamp only while the pointer really steers. In GameOver the creature
// can still walk, but the stamp is not renewed and the line fades.
void PlayerRaycastMovement::SetLastLeashUpdate() {
    if (useControllerOnly || !leash) return;
    const WorldState::State world = WorldState::CurrentState;
    if (world != WorldState::State::ShortPause && world != WorldState::State::Playing) return;
    const BodyState s = PlayerState::currentState;
    if (s != BodyState::Idle && s != BodyState::LongIdle && s != BodyState::Walking && s != BodyState::FallingLong &&
        s != BodyState::FallingShort)
        return;
    const bool zooming = cameraZoomPinch && cameraZoomPinch->IsZooming;
    if (ControllerHandler::ControllerEnabled() || inputState != ::InputState::FreeMovement || !InputAllowed() ||
        zooming)
        return;
    leash->LastUpdate = Now();
}

void PlayerRaycastMovement::SetFriction(engine::PhysicMaterial* material) {
    if (engine::Collider* c = Collider()) c->SetSharedMaterial(material);
}

void PlayerRaycastMovement::OnCollisionStay(const engine::Collision& collision) {
    // The contact count is checked because GetContact(0) needs at least one contact. If several
    // walls touch, the last one reported wins.
    if (collision.collider && collision.collider->GetGameObject()->tag == "InvisibleWall" &&
        collision.ContactCount() > 0)
        wallNormal = collision.GetContact(0).normal;
}

void PlayerRaycastMovement::OnCollisionExit(const engine::Collision& collision) {
    // Leaving one wall clears the normal even if another is still touched; that wall's next stay
    // callback sets it again.
    if (collision.collider && collision.collider->GetGameObject()->tag == "InvisibleWall") wallNormal = Vector3::Zero();
}

void PlayerRaycastMovement::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PlayerRaycastMovement, Script>("PlayerRaycastMovement")
        .Field("groundMask", &PlayerRaycastMovement::groundMask)
        .Field("deadzoneMask", &PlayerRaycastMovement::deadzoneMask)
        .Field("minMovementSpeed", &PlayerRaycastMovement::minMovementSpeed)
        .Field("maxMovementSpeed", &PlayerRaycastMovement::maxMovementSpeed)
        .Field("rotationPrefab", &PlayerRaycastMovement::rotationPrefab)
        .Field("longIdleTimeout", &PlayerRaycastMovement::longIdleTimeout)
        .Field("noFriction", &PlayerRaycastMovement::noFriction)
        .Field("normalFriction", &PlayerRaycastMovement::normalFriction)
        .Field("useControllerOnly", &PlayerRaycastMovement::useControllerOnly)
        .Field("accelerationDuration", &PlayerRaycastMovement::accelerationDuration)
        .Field("debug", &PlayerRaycastMovement::debug);
}
