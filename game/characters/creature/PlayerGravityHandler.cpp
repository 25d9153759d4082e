/*
 * Keeps a gravity vector for the creature, pushes the body with it in each physics step and turns
 * it to suit the slope or stairs the creature is in. Trigger contacts add and remove the volume
 * records; FixedUpdate reads them and passes the matching tilt to PlayerRaycastMovement through
 * AddedRotation. OnCollisionStay freezes a resting creature, and the next FixedUpdate lifts that
 * freeze again. The length of the vector is set in Awake, after which only its direction changes.
 */
#include "game/characters/creature/PlayerGravityHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/creature/PlayerRaycastMovement.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/walker/SlopeGravity.h"
#include "game/characters/walker/StairsGravity.h"
#include "game/common/Extensions.h"
#include "game/flow/director/WorldState.h"
#include "game/level/camera/CameraScript.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Slopes blend their gravity in over the first and out over the last 0.11 of their line.
constexpr float BLEND_EDGE = 0.11f;
// The inverse of BLEND_EDGE, so that the edge maps to 0..1: 0.055 into the line gives 0.5.
constexpr float BLEND_FACTOR = 9.090909f;
const Vector3 DOWN{0, -1, 0};

}  // namespace

void PlayerGravityHandler::Awake() {
    gravity = engine::Physics::Gravity() * gravityFactor;
    gravityDirection = gravity.Normalized();
    gravityMagnitude = gravity.Magnitude();
    if (auto* sphere = GameObject()->GetComponent<engine::SphereCollider>()) entityHeight = sphere->Radius();
    playerMovement = GameObject()->GetComponent<PlayerRaycastMovement>();
    if (engine::Camera* camera = engine::Camera::Main())
        cameraScript = camera->GetGameObject()->GetComponent<CameraScript>();
    slopes.clear();
    stairs = nullptr;
}

void PlayerGravityHandler::Start() {
    isStarted = true;
    // Taken before OnCollisionStay can freeze the body, because FixedUpdate restores exactly these
    // constraints.
    if (engine::Rigidbody* body = Rigidbody()) defaultConstraints = body->Constraints();
}

void PlayerGravityHandler::FixedUpdate() {
    engine::Rigidbody* body = Rigidbody();
    if (body) {
        // Lifts the freeze from OnCollisionStay. Without it the creature could not set off again
        // after standing still.
        body->SetConstraints(defaultConstraints);
        body->AddForce(gravity, engine::ForceMode::Acceleration);
    }
    const Vector3 position = Transform()->Position();
    // The force above still used the old direction; what is set here acts from the next step.
    // Stairs come second, so where both are held they overwrite the slope's direction and
    // rotation.
    if (auto slope = GravityVolume::ClosestSlope(slopes, position))
        SetSlopeGravity(*slope, GravityVolume::GetT(position, slope->StartPosition, slope->EndPosition));
    if (stairs) SetStairsGravity(*stairs, GravityVolume::GetT(position, stairs->StartPosition, stairs->EndPosition));
}

void PlayerGravityHandler::SetSlopeGravity(const SlopeInformation& slope, float t) {
    t = engine::Mathf::Clamp01(t);
    Vector3 direction;
    Quaternion rotation;
    if (t < BLEND_EDGE) {
        direction = Vector3::Slerp(DOWN, slope.Gravity, t * BLEND_FACTOR);
        rotation = Quaternion::Slerp(Quaternion::Identity(), slope.Rotation, t * BLEND_FACTOR);
    } else if (t > 1.0f - BLEND_EDGE) {
        // The closing blend mirrors the opening one: t = 0.945 is 0.055 past 0.89, so k is 0.5 and
        // gravity is halfway back to straight down.
        const float k = (t - (1.0f - BLEND_EDGE)) * BLEND_FACTOR;
        direction = Vector3::Slerp(slope.Gravity, DOWN, k);
        rotation = Quaternion::Slerp(slope.Rotation, Quaternion::Identity(), k);
    } else {
        direction = slope.Gravity;
        rotation = slope.Rotation;
    }
    if (playerMovement) playerMovement->AddedRotation = rotation;
    SetDirection(direction);
}

void PlayerGravityHandler::SetStairsGravity(const StairsInformation& info, float t) {
    t = engine::Mathf::Clamp01(t);
    if (playerMovement) playerMovement->AddedRotation = Quaternion::Slerp(info.FromRotation, info.ToRotation, t);
    SetDirection(Vector3::Slerp(info.FromGravity, info.ToGravity, t));
}

void PlayerGravityHandler::SetDirection(const Vector3& direction) {
    gravityDirection = direction;
    gravity = direction * gravityMagnitude;
}

void PlayerGravityHandler::SetUnlocked(bool unlocked) {
    if (cameraScript) cameraScript->YPlusSlopeUnlocked = unlocked;
}

bool PlayerGravityHandler::IgnoresTriggers() const {
    return !isStarted || WorldState::CurrentState == WorldState::State::Intro ||
           WorldState::CurrentState == WorldState::State::PrePlay;
}

// Stairs win over slopes, slopes over the floor: overlapping volumes keep the ground kind of the one still held.
void PlayerGravityHandler::UpdateGroundState() {
    if (!playerMovement) return;
    playerMovement->SetGroundState(stairs            ? GroundState::Stairs
                                   : !slopes.empty() ? GroundState::Slope
                                                     : GroundState::Floor);
}

void PlayerGravityHandler::OnTriggerEnter(engine::Collider* other) {
    if (!other || IgnoresTriggers()) return;
    engine::GameObject* o = other->GetGameObject();
    if (o->tag == "Stairs") {
        if (auto* volume = o->GetComponent<StairsGravity>()) {
            // There is one stairs record, so a newly entered stairs volume replaces the one held.
            // Slopes are kept in a list instead, and FixedUpdate picks the closest.
            stairs = volume->GetStairsInformation(entityHeight);
            SetUnlocked(true);
            UpdateGroundState();
        }
    } else if (o->tag == "Slope") {
        if (auto* volume = o->GetComponent<SlopeGravity>()) {
            slopes.push_back(volume->GetSlopeInformation(entityHeight));
            SetUnlocked(true);
            UpdateGroundState();
        }
    }
}

void PlayerGravityHandler::OnTriggerExit(engine::Collider* other) {
    if (!other || IgnoresTriggers()) return;
    engine::GameObject* o = other->GetGameObject();
    if (o->tag == "Stairs") {
        // A stairs volume entered while triggers were ignored has no record: there is nothing to end.
        if (stairs) {
            const float t = GravityVolume::GetT(Transform()->Position(), stairs->StartPosition, stairs->EndPosition);
            // Rounding finishes the turn at the nearer end: leaving at 0.8 gives the full
            // ToGravity and ToRotation, leaving at 0.3 gives back the From values. The creature
            // does not keep a half-turned gravity.
            SetStairsGravity(*stairs, engine::Mathf::Clamp01(engine::Mathf::Round(t)));
            stairs = nullptr;
            // Stairs that end on a wall leave gravity sideways, and then the camera stays
            // unlocked.
            if (gravityDirection == DOWN) SetUnlocked(false);
        }
        UpdateGroundState();
    } else if (o->tag == "Slope") {
        const int id = o->GetInstanceID();
        std::erase_if(slopes, [id](const auto& s) { return s->ID == id; });
        // While another slope is still held, its rotation must stay; the next FixedUpdate works it
        // out anew.
        if (slopes.empty()) {
            if (playerMovement) playerMovement->AddedRotation = Quaternion::Identity();
            SetUnlocked(false);
        }
        UpdateGroundState();
    } else {
        return;
    }
    // Outside the volumes gravity must lie along an axis: straight down, +x or +z. This removes
    // what is left of a blend that was cut short.
    if (!InGravityChanger()) {
        static const Vector3 axes[3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
        SetDirection(Extensions::ToClosestDirection(gravityDirection, axes));
    }
}

void PlayerGravityHandler::OnCollisionStay(const engine::Collision& collision) {
    using Interacting = PlayerState::InteractingState;
    const Interacting s = PlayerState::currentInteractingState;
    if (s == Interacting::PickingUp || s == Interacting::Dropping) return;
    if (playerMovement && playerMovement->IsMoving()) return;
    bool holds = InGravityChanger();
    const Vector3 centre = Transform()->Position();
    for (const engine::ContactPoint& contact : collision.contacts) {
        if (holds) break;
        // A dot product of 0.95 allows about 18 degrees between the contact and the direction of
        // gravity, so touching a wall beside the creature does not hold it. On slopes and stairs
        // this test is skipped.
        holds = Vector3::Dot((contact.point - centre).Normalized(), gravityDirection) >= 0.95f;
    }
    if (!holds) return;
    if (engine::Rigidbody* body = Rigidbody()) {
        // Stops gravity from dragging a standing creature down a slope. The hold lasts until the
        // next FixedUpdate and has to be renewed by a further contact.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        body->SetVelocity(Vector3::Zero());
    }
}

void PlayerGravityHandler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PlayerGravityHandler, Script>("PlayerGravityHandler")
        .Field("gravityFactor", &PlayerGravityHandler::gravityFactor);
}
