/*
 * Drives the scout in timed runs: Update starts the first run once play begins, drops trail marks
 * during it, and ends it after resetTime by reading the outcome and putting the scout back on Rir.
 * Collisions with a bed or a moveable box end a run early by the same two steps. The outcome must
 * be read before the reset, because the reset replaces the walker state that holds it. Danger
 * found on a run goes to the global WorldState.
 */
#include "game/characters/route/ShowRoute.h"

#include <memory>

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Grid.h"
#include "game/flow/director/WorldState.h"

using engine::Vector3;

void ShowRoute::Awake() { entityMovement = GameObject()->GetComponent<EntityMovement>(); }

void ShowRoute::Start() {
    // Rir's colliders carry his tag as well as his root: the walker sits on the root.
    if (engine::GameObject* tagged = engine::GameObject::FindWithTag("Sleepwalker")) {
        sleepWalkerTransform = tagged->GetTransform()->Root();
        sleepWalkerEntityMovement = sleepWalkerTransform->GetGameObject()->GetComponent<EntityMovement>();
    }
    if (!sleepWalkerEntityMovement || !entityMovement)
        engine::Logger::Warning("The route scout " + GameObject()->name +
                                " needs its own walker and a sleepwalker to follow; it stays where it is.");
    previousPlacement = previousUpdate = engine::Time::TimeSinceLevelLoad();
}

// The walker is set walking whichever value is passed. After false, the next Update during play
// starts a fresh run.
void ShowRoute::SetGameStarted(bool value) {
    gameStarted = value;
    if (entityMovement) entityMovement->state->SetCurrentState(EntityMovementStates::State::Walking);
}

void ShowRoute::Update() {
    const bool playing = WorldState::CurrentState == WorldState::State::Playing;
    if (!gameStarted && playing) {
        // The reset comes first: it swaps in a new state object, which would discard a Walking
        // state set before it.
        ResetScout();
        SetGameStarted(true);
    }
    const float now = engine::Time::TimeSinceLevelLoad();
    // A reset restarts this timer too. With the defaults 0.5 and 2.0, marks fall just after 0.5,
    // 1.0 and 1.5 seconds, then the run ends.
    if (now - previousPlacement > trailNodeFrequency && playing) PlaceTrailNode();
    if (now - previousUpdate > resetTime && playing) {
        DeathCheck();
        ResetScout();
    }
}

void ShowRoute::PlaceTrailNode() {
    // Restarted before the checks below, so a ray that finds no floor waits a full interval before
    // the next try.
    previousPlacement = engine::Time::TimeSinceLevelLoad();
    if (!trailNode) return;
    engine::Transform* self = Transform();
    // Half the height below the centre: at y = 1 with a y scale of 2 the ray starts at y = 0 and
    // reaches down to -2.
    const Vector3 feet = self->Position() - Vector3(0.0f, self->LossyScale().y * 0.5f, 0.0f);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(feet, Vector3::Down(), hit, 2.0f, TRAIL_LAYER_MASK)) return;
    engine::GameObject* mark =
        engine::Instantiate(trailNode.Get(), hit.point + Vector3(0.0f, 0.01f, 0.0f), engine::Quaternion::Identity());
    const Vector3 direction = entityMovement ? entityMovement->MoveDirection() : Vector3::Zero();
    engine::Transform* t = mark->GetTransform();
    // The mark's forward axis points back along the way walked. Without a direction it keeps the
    // identity rotation.
    if (direction.SqrMagnitude() > 0.0f) t->LookAt(t->Position() - direction, Vector3::Up());
}

void ShowRoute::DeathCheck() {
    if (!entityMovement) return;
    if (entityMovement->state->CurrentState() == EntityMovementStates::State::Dead) {
        WorldState::SetSubState(WorldState::SubState::OnTheWayToDestruction);
        reportedDanger = true;
    } else if (reportedDanger) {
        // Only its own warning is taken back: the danger camera sets the same sub-state from the route preview.
        WorldState::SetSubState(WorldState::SubState::None);
        reportedDanger = false;
    }
}

void ShowRoute::ResetScout() {
    const float now = engine::Time::TimeSinceLevelLoad();
    // Both timers restart even when a walker is absent, so Update does not try again every frame.
    previousUpdate = previousPlacement = now;
    EntityMovement* scout = entityMovement.Get();
    EntityMovement* rir = sleepWalkerEntityMovement.Get();
    if (!scout || !rir) return;
    Transform()->SetPosition(rir->Transform()->Position());
    // The scout gets a state object of its own, so its death on a run does not set Rir's state.
    scout->state = std::make_shared<EntityMovementStates>(rir->state->Clone());
    // Before his first step Rir has no direction yet; his walker will take the grid direction of his forward, so
    // the scout takes it too rather than none (which would send it along +z).
    const Vector3 direction = rir->MoveDirection();
    scout->SetMoveDirection(
        direction.SqrMagnitude() > 0.0f ? direction : Grid::GetNearestGridDirection(rir->Transform()->Forward()));
    scout->currentBlowInformation = rir->currentBlowInformation;
    scout->nextBlowInformation = rir->nextBlowInformation;
    // A jump record is moved along by its walker, so the scout follows a copy of Rir's.
    scout->currentJumpInformation =
        rir->currentJumpInformation ? std::make_shared<JumpInformation>(*rir->currentJumpInformation) : nullptr;
    scout->nextJumpInformation =
        rir->nextJumpInformation ? std::make_shared<JumpInformation>(*rir->nextJumpInformation) : nullptr;
    scout->currentGloveInformation = rir->currentGloveInformation;
    scout->moves = rir->moves;
    scout->lastTargetSquareDistance = rir->lastTargetSquareDistance;
    if (engine::Rigidbody* body = Rigidbody()) {
        // Speed left from the last run would otherwise carry the scout off its new start.
        body->SetVelocity(Vector3::Zero());
        body->SetPosition(rir->Transform()->Position());
    }
}

void ShowRoute::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->tag == "Bed") {
        DeathCheck();
        ResetScout();
    }
}

// Runs for as long as contact lasts, so a scout still touching the box after a reset is reset
// again.
void ShowRoute::OnCollisionStay(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->name == "Proto_moveable box") {
        DeathCheck();
        ResetScout();
    }
}

void ShowRoute::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ShowRoute, Script>("ShowRoute")
        .Field("resetTime", &ShowRoute::resetTime)
        .Field("trailNodeFrequency", &ShowRoute::trailNodeFrequency)
        .Field("trailNode", &ShowRoute::trailNode);
}
