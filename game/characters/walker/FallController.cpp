/*
 * While the sleepwalker is not idle, casts rays down from the bottom of the ground marker and
 * moves the shared SleepwalkerState into Falling, and from there to Walking or FallingToDeath,
 * keeping the walker's own state in step for falls and landings. ComputeBottomOrigin supplies the
 * rays' start, FallCheck picks the transition, and FixedUpdate then slides the body sideways
 * between the two points stored when the fall began. The static PlayAnimation event carries the
 * animation requests; Awake clears it for all controllers at once, so handlers have to subscribe
 * after that.
 */
#include "game/characters/walker/FallController.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Extensions.h"
#include "game/common/Grid.h"

using engine::Vector3;
using SleepState = SleepwalkerState::State;

void FallController::Awake() { PlayAnimation.Clear(); }

void FallController::Start() {
    cachedEntityMovement = GameObject()->GetComponent<EntityMovement>();
    FreeFall = false;
}

engine::Transform* FallController::ColliderTransform() {
    // The child is looked up once and kept; a failed lookup is tried again on the next call, so a
    // marker added later is still found.
    if (!colliderTransform) colliderTransform = Extensions::GetChild(Transform(), "GroundCollider");
    return colliderTransform.Get();
}

// The bottom of the ground marker: the lowest point of its collider's world box, or the marker itself when it
// carries no enabled collider. Without a marker, the sleepwalker's own position.
void FallController::ComputeBottomOrigin() {
    engine::Transform* marker = ColliderTransform();
    if (!marker) {
        bottomOrigin = Transform()->Position();
        return;
    }
    bottomOrigin = marker->Position();
    engine::Collider* collider = marker->GetGameObject()->GetComponent<engine::Collider>();
    if (collider && collider->Enabled()) {
        colliderBounds = collider->Bounds();
        bottomOrigin.y = colliderBounds.center.y - colliderBounds.extents.y;
    }
}

void FallController::FixedUpdate() {
    ComputeBottomOrigin();
    if (SleepwalkerState::CurrentState != SleepState::Idle) FallCheck();
    // The slide carries on into FallingToDeath only when that state followed a fall; otherwise the
    // snap points would be left over from an earlier one.
    const bool sliding = SleepwalkerState::CurrentState == SleepState::Falling ||
                         (SleepwalkerState::CurrentState == SleepState::FallingToDeath &&
                          SleepwalkerState::PreviousState == SleepState::Falling);
    if (!sliding) return;
    // At 1.1 per second the slide takes about 0.91 s, and the clamp then holds it at its end
    // point.
    snapLerpT = engine::Mathf::Clamp01(snapLerpT + engine::Time::DeltaTime() * SLIDE_SPEED);
    const engine::Vector2 xz = snapStartPos + (snapEndPos - snapStartPos) * snapLerpT;
    // The current height is written back unchanged, so the slide leaves the drop itself alone;
    // xz.y holds world z.
    const Vector3 p = Transform()->Position();
    if (engine::Rigidbody* body = Rigidbody()) body->SetPosition({xz.x, p.y, xz.y});
    else Transform()->SetPosition({xz.x, p.y, xz.y});
}

void FallController::FallCheck() {
    ComputeBottomOrigin();
    EntityMovement* walker = cachedEntityMovement.Get();
    const SleepState s = SleepwalkerState::CurrentState;
    const bool blown = walker && walker->state->CurrentState() == EntityMovementStates::State::BeingBlown;
    // A jump in the air is no fall, also where the sleepwalker's state does not follow this walker (the credits'
    // walker is not the game's sleepwalker).
    const bool jumping = walker && walker->state->CurrentState() == EntityMovementStates::State::Jumping;
    if (s != SleepState::Falling && s != SleepState::FallingToDeath && s != SleepState::Dead &&
        s != SleepState::Jumping && !blown && !jumping) {
        // Ground within fallDistanceCheck, 10 units by default, means no fall, so shorter drops
        // leave the state as it is.
        if (engine::Physics::Raycast(bottomOrigin, Vector3::Down(), fallDistanceCheck, layerMask)) return;
        if (walker) walker->moves = false;
        const Vector3 p = Transform()->Position();
        const Vector3 cell = Grid::GetNearestWholeGridPosition(p);
        snapStartPos = {p.x, p.z};
        snapEndPos = {cell.x, cell.z};
        // Every fall slides from its own start: one left over from an earlier fall would end the slide at once.
        snapLerpT = 0.0f;
        SleepwalkerState::SetState(SleepState::Falling);
        if (walker) walker->state->SetCurrentState(EntityMovementStates::State::Falling);
        // The death delay counts from the start of the fall, not from the moment no ground is
        // found.
        deathTimerStart = engine::Time::Now();
        return;
    }
    if (s != SleepState::Falling) return;
    // The endless ray tells a fatal fall from one with ground far below. As long as it hits
    // something, the state stays Falling until the landing ray hits too.
    if (!engine::Physics::Raycast(bottomOrigin, Vector3::Down(), std::numeric_limits<float>::infinity(), layerMask)) {
        if (engine::Time::Now() < deathTimerStart + deathDelay) return;
        if (!PlayAnimation.Empty())
            PlayAnimation.Invoke(nullptr,
                                 PlayRirAnimationEventArgs(PlayRirAnimationEventArgs::AnimationType::FallingToDeath));
        SleepwalkerState::SetState(SleepState::FallingToDeath);
        if (wakeUpSoundSource && !wakeUpSounds.empty()) {
            wakeUpSoundSource->clip = wakeUpSounds[engine::Random::Range(0, static_cast<int>(wakeUpSounds.size()))];
            wakeUpSoundSource->Play();
        }
        return;
    }
    // The ray covers 0.43 to 0.53 below the marker's bottom: with the bottom at y 2.0, a surface
    // between 1.57 and 1.47 ends the fall.
    if (engine::Physics::Raycast(bottomOrigin - Vector3(0, LANDING_RAY_DROP, 0), Vector3::Down(), LANDING_RAY_LENGTH,
                                 layerMask)) {
        SleepwalkerState::SetState(SleepState::Walking);
        if (walker) {
            walker->state->SetCurrentState(EntityMovementStates::State::Walking);
            walker->moves = true;
        }
    }
}

void FallController::OnCollisionEnter(const engine::Collision&) {
    if (!FreeFall) return;
    // Cleared before the event goes out, so further contacts do not ask for the landing animation
    // again.
    FreeFall = false;
    if (!PlayAnimation.Empty())
        PlayAnimation.Invoke(this, PlayRirAnimationEventArgs(PlayRirAnimationEventArgs::AnimationType::RespawnLanding));
}

void FallController::ResetStatics() { PlayAnimation.Clear(); }

void FallController::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<FallController, Script>("FallController")
        .Field("wakeUpSoundSource", &FallController::wakeUpSoundSource)
        .Field("wakeUpSounds", &FallController::wakeUpSounds)
        .Field("fallDistanceCheck", &FallController::fallDistanceCheck)
        .Field("deathDelay", &FallController::deathDelay)
        .Field("layerMask", &FallController::layerMask);
}
