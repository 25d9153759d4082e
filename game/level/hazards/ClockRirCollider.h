#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "game/characters/walker/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"
#include "game/level/hazards/PlayClockAnimationEventArgs.h"

namespace engine {
class TypeRegistry;
}

// A walking alarm clock's contact trigger: meeting the sleepwalker during play wakes him; he turns toward the
// clock and its alarm rings. Its events are raised with no sender.
class ClockRirCollider : public Script {
public:
    engine::Ref<engine::AudioSource> bellAudioSource;
    engine::Ref<engine::AudioSource> wakeupAudioSource;
    engine::EventHandler<PlayRirAnimationEventArgs> PlayRirAnimation;
    engine::EventHandler<PlayClockAnimationEventArgs> PlayClockAnimation;

    void OnTriggerEnter(engine::Collider* other) override;
    static void RegisterType(engine::TypeRegistry& registry);
};
