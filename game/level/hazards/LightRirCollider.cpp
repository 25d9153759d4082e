/*
 * Turns the sleepwalker's entry into a sound request of the kind set in eventType, sent with
 * itself as sender; without a subscriber nothing happens.
 */
#include "game/level/hazards/LightRirCollider.h"

#include "engine/registry/TypeBuilder.h"
#include "game/level/hazards/HazardContact.h"

void LightRirCollider::OnTriggerEnter(engine::Collider* other) {
    if (!HazardContact::IsSleepwalkerRoot(other) || TrainSoundEvent.Empty()) return;
    TrainSoundEvent.Invoke(this, PlayTrainSoundEventArgs(eventType));
}

void LightRirCollider::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LightRirCollider, Behaviour>("LightRirCollider").Field("eventType", &LightRirCollider::eventType);
}
