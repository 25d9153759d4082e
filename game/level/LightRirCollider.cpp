/*
 * Raises the train sound event when the contact check accepts the collider and a handler is
 * listening.
 */
#include "game/level/LightRirCollider.h"

#include "game/level/HazardContact.h"

void LightRirCollider::OnTriggerEnter(engine::Collider* other) {
    if (!HazardContact::IsSleepwalkerRoot(other) || TrainSoundEvent.Empty()) return;
    TrainSoundEvent.Invoke(this, PlayTrainSoundEventArgs(eventType));
}
