/*
 * Waits for a tagged character to enter the trigger, then flies the object once to a fixed point
 * and destroys it. Start stores the goal and holds the take-off clip still; OnTriggerEnter sets
 * the move flag and the start time that Update works from. Update then waits for the clip and
 * steers with the same step as the random flyers. The move flag is never cleared here, so a second
 * touch cannot restart the flight.
 */
#include "game/level/scenery/ObjectStaticFlying.h"

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/achievements/AchievementManager.h"
#include "game/level/scenery/ObjectRandomFlying.h"

namespace {

// The tag may sit on the touching object or on the root of its hierarchy, so an untagged child
// collider of a tagged character counts too.
bool Touches(const engine::GameObject* o) {
    if (!o) return false;
    const engine::GameObject* root = o->GetTransform()->Root()->GetGameObject();
    for (const engine::GameObject* tagged : {o, root})
        if (tagged->tag == "Player" || tagged->tag == "Sleepwalker") return true;
    return false;
}

}  // namespace

void ObjectStaticFlying::SetTakeoffSpeed(float value) {
    // A missing animation or take-off state is passed over, so a piece without the clip can still
    // fly.
    if (engine::Animation* animation = flyingAnimation.Get())
        if (engine::AnimationState* takeoff = animation->GetState(TAKEOFF)) takeoff->speed = value;
}

void ObjectStaticFlying::Start() {
    if (engine::Transform* goal = targetLocation.Get()) {
        // Read once: moving the location afterwards does not change the flight.
        target = goal->Position();
    } else {
        engine::Logger::Warning("ObjectStaticFlying on \"" + GameObject()->name +
                                "\" has no target location; it will not take off.");
    }
    flyingAnimation = GameObject()->GetComponentInChildren<engine::Animation>();
    // Speed zero keeps the clip frozen, should it already be playing, until the touch sets it to
    // 1.
    SetTakeoffSpeed(0.0f);
}

void ObjectStaticFlying::OnTriggerEnter(engine::Collider* other) {
    // Without a location `target` holds no real goal, so the touch is ignored and the piece stays.
    if (move || !targetLocation || !other || !Touches(other->GetGameObject())) return;
    move = true;
    animationStartTime = engine::Time::Now();
    if (engine::Animation* animation = flyingAnimation.Get()) {
        animation->Play(TAKEOFF);
        SetTakeoffSpeed(1.0f);
    }
}

void ObjectStaticFlying::Update() {
    if (!move) return;
    // Progress is credited in the first update after the touch, ahead of the take-off delay, and
    // its own flag limits it to once for each piece.
    if (!loggedMoveAchievement) {
        loggedMoveAchievement = true;
        AchievementManager::Instance()->IncreaseAchievementProgress(AchievementType::Checkmate, ACHIEVEMENT_PROGRESS);
    }
    if (engine::Time::Now() - animationStartTime <= TAKEOFF_DELAY) return;
    engine::Transform* own = Transform();
    ObjectRandomFlying::Steer(own, target, rotationSpeed, speed, engine::Time::DeltaTime(), targetRotation);
    if ((target - own->Position()).SqrMagnitude() < halfTargetPrecision) engine::Object::Destroy(GameObject());
}

void ObjectStaticFlying::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ObjectStaticFlying, Script>("ObjectStaticFlying")
        .Field("targetLocation", &ObjectStaticFlying::targetLocation)
        .Field("rotationSpeed", &ObjectStaticFlying::rotationSpeed)
        .Field("speed", &ObjectStaticFlying::speed)
        .Field("halfTargetPrecision", &ObjectStaticFlying::halfTargetPrecision);
}
