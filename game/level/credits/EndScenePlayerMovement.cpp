/*
 * Turns input read once per frame into creature motion made in the physics step. Update reduces
 * the HUD lock, controller and touch to inputState; FixedUpdate then tests the ground, brings the
 * movement plane to the creature and lets Movement act on that inputState. The steps share
 * PlayerState::currentState and write it in turn, so a later step refines what the ground test
 * set. Start has to come first: it finds the camera, spawners and plane, and derives the ground
 * ray's length and the touch radius.
 */
#include "game/level/credits/EndScenePlayerMovement.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/creature/PlayerState.h"
#include "game/common/Log.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/level/scenery/ObjectSpawner.h"
#include "game/ui/credits/Credits3D.h"
#include "game/ui/hud/HUDController.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/GUIScaleUtility.h"

using engine::Quaternion;
using engine::Vector3;
using BodyState = PlayerState::State;

bool EndScenePlayerMovement::EscapePressed() { return engine::Input::GetKeyDown(engine::KeyCode::Escape); }

// The start time is taken only on the change from still to moving. Movement calls this with true
// on every pointer step, and restarting the clock each time would hold the speed near its minimum.
void EndScenePlayerMovement::SetIsMoving(bool value) {
    if (value && !isMoving) accelerationStartTime = engine::Time::Now();
    isMoving = value;
}

// The scene's object spawners ease their objects in before the creature may move.
bool EndScenePlayerMovement::SpawnersDone() const {
    // Empty references and disabled spawners do not hold the creature back, and an empty list
    // counts as done.
    for (const auto& spawner : objectSpawners)
        if (spawner && spawner->Enabled() && spawner->interpolating) return false;
    return true;
}

// Screen position in pixels of the first finger, or of the mouse when nothing touches the screen.
engine::Vector3 EndScenePlayerMovement::PointerPosition() const {
    if (useTouchInput && engine::Input::TouchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        return {touch.position.x, touch.position.y, 0};
    }
    return engine::Input::MousePosition();
}

// Rejects a pointer inside a disc around a point at half the width and 46% of the height. The
// radius is the root of 2000, about 45 pixels. On a 1920x1080 screen the centre is (960, 496.8),
// so (960, 540) gives 43.2 squared, about 1866, and is refused.
bool EndScenePlayerMovement::InputAllowed() const {
    const Vector3 p = PointerPosition();
    const float dx = p.x - static_cast<float>(engine::Screen::Width() / 2);
    const float dy = p.y - 0.46f * static_cast<float>(engine::Screen::Height());
    return dx * dx + dy * dy >= DEAD_DISC_SQUARED;
}

// True while the first finger is near the creature's own screen position. Squared distances are
// compared, which is why Start stores the radius squared.
bool EndScenePlayerMovement::IsTouchInInteractionZone() const {
    if (engine::Input::TouchCount() == 0 || !mainCamera) return false;
    const Vector3 self = mainCamera->WorldToScreenPoint(Transform()->Position());
    const engine::Vector2 touch = engine::Input::GetTouch(0).position;
    const float dx = self.x - touch.x, dy = self.y - touch.y;
    return dx * dx + dy * dy < static_cast<float>(interactionZoneSquareRadius);
}

// Share of the top speed reached so far, rising linearly from min/max to 1. With the defaults 1, 4
// and 0.5 s, a quarter second in gives 0.25 + 0.75 * 0.5 = 0.625, which is 2.5 units per second.
float EndScenePlayerMovement::GetAccelerationFactor() const {
    const float r = minMovementSpeed / maxMovementSpeed;
    float s = (engine::Time::Now() - accelerationStartTime) / accelerationDuration;
    // A zero duration asked about at the very moment of starting divides 0 by 0; that counts as
    // full speed. Later moments give infinity, which the clamp brings to 1.
    if (std::isnan(s)) s = 1.0f;
    return r + (1.0f - r) * engine::Mathf::Clamp01(s);
}

// Drops x and y and keeps just the direction along z: (3, 2, -7) becomes (0, 0, -1).
Vector3 EndScenePlayerMovement::GetModifiedDirection(const Vector3& v) {
    return {0, 0, Vector3(0, 0, v.z).Normalized().z};
}

// Takes percentages of the screen and returns pixels: (50, 10) on 1920x1080 is (960, 108).
engine::Vector2 EndScenePlayerMovement::GetPercentageFromVector(const engine::Vector2& v) {
    return {v.x * engine::Screen::Width() * 0.01f, v.y * engine::Screen::Height() * 0.01f};
}

// The mask limits the ray to layer 30, and the tag must match as well. The collider is read only
// after a hit, thanks to the order of the two tests.
bool EndScenePlayerMovement::MouseInMoveSafeZone() const {
    if (!mainCamera) return false;
    engine::RaycastHit hit;
    return engine::Physics::Raycast(mainCamera->ScreenPointToRay(engine::Input::MousePosition()), hit,
                                    std::numeric_limits<float>::infinity(), 1 << SAFE_ZONE_LAYER) &&
           hit.collider->GetGameObject()->tag == "SafeZone";
}

// Measured in GUI units from the GUI's centre, not in screen pixels; the default 100 is a radius
// of 10.
bool EndScenePlayerMovement::MouseInRotateSafeZone() const {
    const engine::Vector2 centre{GUIScaleUtility::WIDTH / 2.0f, GUIScaleUtility::HEIGHT / 2.0f};
    const engine::Vector2 d = GUIScaleUtility::GetMousePosition() - centre;
    return d.x * d.x + d.y * d.y < rotateSafeZoneSquareRadius;
}

void EndScenePlayerMovement::Start() {
    useTouchInput = true;
    PlayerState::currentInteractingState = PlayerState::InteractingState::Idle;
    isMoving = false;
    accelerationStartTime = 0.0f;
    if (engine::GameObject* h = engine::GameObject::Find(HUDController::OBJECT_NAME))
        hud = h->GetComponent<HUDController>();
    mainCamera = engine::Camera::Main();
    ControllerHandler::Instance();
    credits3D = engine::FindObjectOfType<Credits3D>();
    // The spawners are gathered once, here, so SpawnersDone does not wait for one created later.
    objectSpawners.clear();
    for (ObjectSpawner* spawner : engine::FindObjectsOfType<ObjectSpawner>()) objectSpawners.emplace_back(spawner);
    if (rotationPrefab) {
        engine::GameObject* plane = engine::Instantiate(rotationPrefab.Get(), Vector3::Zero(), Quaternion::Identity());
        // The plane gets a layer of its own so that Movement's pointer ray can be masked to it and
        // pass through the scenery.
        plane->SetLayer(MOVEMENT_PLANE_LAYER);
        movementPlane = plane->GetTransform();
    }
    auto* sphere = GameObject()->GetComponent<engine::SphereCollider>();
    // The extra 0.25 makes the ground ray, cast from the body's position, reach a little past the
    // sphere: a radius of 0.5 gives 0.75. Without a sphere the ray is 0.25 long.
    colliderRadius = (sphere ? sphere->Radius() : 0.0f) + 0.25f;
    // The size is a percentage of the screen width: 4 on a 1920 pixel screen is 76.8, rounded to
    // 77 and stored as 5929. It is worked out once, so a later change of width does not alter it.
    const int zone = engine::Mathf::RoundToInt(interactionZoneSize * engine::Screen::Width() * 0.01f);
    interactionZoneSquareRadius = zone * zone;
}

void EndScenePlayerMovement::Update() {
    // Tested ahead of the pause check below, so the credits can be left while the game is paused.
    if (ControllerHandler::Back || EscapePressed() || (GlobalVariables::IsAppleTV() && ControllerHandler::Pause)) {
        if (credits3D) credits3D->GoBack();
    }
    if (TimeManager::CurrentState() == TimeManager::State::Paused) return;
    if (TimeManager::FastForward() && !SceneManager::IsCredits()) SwitchToIdle();
    inInteractionZone = IsTouchInInteractionZone();
    // The first matching source wins: a HUD lock beats the controller, and the controller beats
    // touch. When none applies, inputState keeps its last value; a finger that lifts has already
    // set it to Idle through Ended or Canceled.
    if (hud && hud->PlayerLock()) {
        inputState = ::InputState::Idle;
    } else if (ControllerHandler::ControllerEnabled()) {
        inputState = ControllerHandler::MovedLeftStick() && !TimeManager::FastForward() ? ::InputState::FreeMovement
                                                                                        : ::InputState::Idle;
    } else if (engine::Input::TouchCount() > 0) {
        if (debug) Log::Debug("Number of touches: " + std::to_string(engine::Input::TouchCount()));
        switch (engine::Input::GetTouch(0).phase) {
            case engine::TouchPhase::Began:
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary: inputState = ::InputState::FreeMovement; break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled: inputState = ::InputState::Idle; break;
        }
    }
}

// Stops the body state and the moving flag but leaves inputState alone, so held input can move the
// creature again once FixedUpdate returns to a playing state.
void EndScenePlayerMovement::SwitchToIdle() {
    PlayerState::currentState = BodyState::Idle;
    isMoving = false;
}

void EndScenePlayerMovement::FixedUpdate() {
    if (!SpawnersDone()) return;
    switch (WorldState::CurrentState) {
        case WorldState::State::ShortPause:
        case WorldState::State::Playing:
        case WorldState::State::GameOver: {
            // The ground test comes before Movement because Movement reads its result: FallingLong
            // must be known before Walking may replace Idle.
            GroundTest();
            // The plane follows the creature and stays level, so the pointer ray meets it at the
            // creature's own height.
            if (movementPlane) movementPlane->SetPositionAndRotation(Transform()->Position(), Quaternion::Identity());
            Movement();
            const BodyState body = PlayerState::currentState;
            // Any state other than the two idle ones restarts the idle clock. With the default of
            // 10, LongIdle sets in once more than ten seconds have passed since the last such
            // step.
            if (body != BodyState::Idle && body != BodyState::LongIdle) idleStart = engine::Time::Now();
            if (engine::Time::Now() - idleStart > longIdleTimeout) PlayerState::currentState = BodyState::LongIdle;
            break;
        }
        case WorldState::State::Losing:
        case WorldState::State::Outro: SwitchToIdle(); break;
        default: break;
    }
}

void EndScenePlayerMovement::SetFriction(engine::PhysicMaterial* material) {
    if (engine::Collider* c = Collider()) c->SetSharedMaterial(material);
}

// Casts a short ray down against groundMask and sets both the friction material and the body state
// from the result.
void EndScenePlayerMovement::GroundTest() {
    engine::Rigidbody* body = Rigidbody();
    if (!body) return;
    if (engine::Physics::Raycast(body->Position(), Vector3::Down(), colliderRadius, groundMask)) {
        SetFriction(normalFriction.Get());
        // Idle on the ground, every step; the long-idle rule below puts LongIdle back within the same step, so a
        // frame shows no change.
        PlayerState::currentState = BodyState::Idle;
        return;
    }
    // While the creature picks up or drops something, a missed ray changes neither state nor
    // friction, so those actions are not cut off by a fall.
    const auto hand = PlayerState::currentInteractingState;
    if (hand != PlayerState::InteractingState::PickingUp && hand != PlayerState::InteractingState::Dropping) {
        PlayerState::currentState = BodyState::FallingLong;
        SetFriction(noFriction.Get());
    }
}

void EndScenePlayerMovement::Movement() {
    engine::Rigidbody* body = Rigidbody();
    if (inputState != ::InputState::FreeMovement || !InputAllowed() || !body) {
        isMoving = false;
        return;
    }
    const float step = engine::Time::DeltaTime();
    // Remembered before any move: a falling creature can still be steered, but its state stays
    // FallingLong instead of becoming Walking.
    const bool falling = PlayerState::currentState == BodyState::FallingLong;
    if (ControllerHandler::ControllerEnabled()) {
        if (!ControllerHandler::MovedLeftStick()) return;
        if (!falling) PlayerState::currentState = BodyState::Walking;
        // The stick's vertical axis drives world x and its horizontal axis world z.
        Vector3 direction(ControllerHandler::JoyVertical, 0, ControllerHandler::JoyHorizontal);
        // Only longer vectors are shortened, so a full diagonal (1, 1) is no faster than a
        // straight push, while a half push still moves at half speed.
        if (direction.SqrMagnitude() > 1.0f) direction = direction.Normalized();
        body->MovePosition(body->Position() + direction * maxMovementSpeed * step);
        Transform()->LookAt(Transform()->Position() + direction, Vector3::Up());
        return;
    }
    if (!mainCamera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(mainCamera->ScreenPointToRay(PointerPosition()), hit,
                                  std::numeric_limits<float>::infinity(), 1 << MOVEMENT_PLANE_LAYER))
        return;
    // The distance counts all axes, but the step uses just the sign of z. An offset of (2, 0,
    // -0.5) is about 2.06 long, so it passes the test and moves the creature toward -z.
    const Vector3 d = hit.point - Transform()->Position();
    if (d.Magnitude() < 1.0f) return;
    const float z = Vector3(0, 0, d.z).Normalized().z;
    body->MovePosition(body->Position() + Vector3(0, 0, z * maxMovementSpeed * GetAccelerationFactor() * step));
    if (!falling) PlayerState::currentState = BodyState::Walking;
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    SetIsMoving(true);
    inputState = ::InputState::FreeMovement;
    const Vector3 e = Transform()->EulerAngles();
    Transform()->SetRotation(Quaternion::Euler(0, e.y, 0));
    // The creature faces the hit point itself, x included, although it travels along z alone.
    Transform()->LookAt(hit.point, Vector3::Up());
}

void EndScenePlayerMovement::RegisterType(engine::TypeRegistry& registry) {
    // The touch radius in pixels is not registered, since Start derives it from
    // interactionZoneSize.
    registry.Register<EndScenePlayerMovement, Script>("EndScenePlayerMovement")
        .Field("groundMask", &EndScenePlayerMovement::groundMask)
        .Field("minMovementSpeed", &EndScenePlayerMovement::minMovementSpeed)
        .Field("maxMovementSpeed", &EndScenePlayerMovement::maxMovementSpeed)
        .Field("rotationPrefab", &EndScenePlayerMovement::rotationPrefab)
        .Field("longIdleTimeout", &EndScenePlayerMovement::longIdleTimeout)
        .Field("interactionZoneSize", &EndScenePlayerMovement::interactionZoneSize)
        .Field("noFriction", &EndScenePlayerMovement::noFriction)
        .Field("normalFriction", &EndScenePlayerMovement::normalFriction)
        .Field("debug", &EndScenePlayerMovement::debug)
        .Field("accelerationDuration", &EndScenePlayerMovement::accelerationDuration);
}
