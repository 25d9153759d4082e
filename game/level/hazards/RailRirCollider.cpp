/*
 * Handles the sleepwalker's contact with the rails in two stages. Entering loses the level, asks
 * for a turn to the left or right and records where he touched. Staying measures from that point
 * and, far enough in, raises RailsEntered, halts him and latches triggered. Awake clears the
 * static PlayAnimation, so handlers must be subscribed after it.
 */
#include "game/level/hazards/RailRirCollider.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Extensions.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/WorldState.h"

using engine::Vector3;

// The arguments are the cross and dot products in x and z, so neither vector needs unit length.
// With a = (0, 1) and b = (-1, 0) they are 1 and 0, which gives 90 degrees: b is on the left.
float RailRirCollider::SignedAngle(const Vector3& a, const Vector3& b) {
    return std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z) * 57.29578f;
}

void RailRirCollider::Awake() {
    triggered = false;
    PlayAnimation.Clear();
    const float inf = std::numeric_limits<float>::infinity();
    enterPosition = Vector3(inf, inf, inf);
    startPoint = Extensions::GetChild(Transform()->Root(), "RailStartPoint");
    if (!startPoint)
        engine::Logger::Warning("Rails " + Transform()->Root()->GetGameObject()->name + " have no RailStartPoint.");
    Sleepwalker();
}

EntityMovement* RailRirCollider::Sleepwalker() {
    // Searched again while the reference is empty, so a sleepwalker created after Awake is still
    // found on contact.
    if (!sleepwalker)
        if (engine::GameObject* rir = engine::GameObject::Find("Sleepwalker"))
            sleepwalker = rir->GetComponentInChildren<EntityMovement>();
    return sleepwalker.Get();
}

void RailRirCollider::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->GetGameObject()->tag != "Sleepwalker") return;
    WorldState::SetState(WorldState::State::Losing);
    EntityMovement* walker = Sleepwalker();
    if (walker && startPoint && !PlayAnimation.Empty()) {
        const float angle =
            SignedAngle(walker->MoveDirection(), startPoint->Position() - walker->Transform()->Position());
        using A = PlayRirAnimationEventArgs::AnimationType;
        PlayAnimation.Invoke(this, PlayRirAnimationEventArgs(angle < 0.0f ? A::TrainStopRight : A::TrainStopLeft));
    }
    enterPosition = other->GetTransform()->Position();
}

void RailRirCollider::OnTriggerStay(engine::Collider* other) {
    if (triggered || !other || other->GetGameObject()->tag != "Sleepwalker") return;
    // At 0.4 units from the touch the square is 0.16 and he walks on; at 0.5 it is 0.25 and the
    // train is called.
    if ((other->GetTransform()->Position() - enterPosition).SqrMagnitude() < ENTER_SQUARE_DISTANCE) return;
    if (!RailsEntered.Empty()) RailsEntered.Invoke(this, RailsEnteredEventArgs(other));
    SleepwalkerState::SetState(SleepwalkerState::State::WaitingForTrain);
    AchievementUnlocker::UpdateADogAWhaleAchievement(ADogAWhaleAchievementType::Whale);
    if (EntityMovement* walker = Sleepwalker()) walker->moves = false;
    triggered = true;
}

void RailRirCollider::ResetStatics() { PlayAnimation.Clear(); }

void RailRirCollider::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<RailRirCollider, Script>("RailRirCollider");
}
