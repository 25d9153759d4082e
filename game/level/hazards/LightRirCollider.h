#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/registry/EnumNames.h"

namespace engine {
class TypeRegistry;
}

// A request to a train's sound player.
class PlayTrainSoundEventArgs {
public:
    enum class SoundType : int { Breaking = 0, StartMoving = 1, StopMoving = 2, Whistling = 3 };
    static constexpr engine::EnumName<SoundType> SOUND_TYPE_NAMES[] = {{SoundType::Breaking, "Breaking"},
                                                                       {SoundType::StartMoving, "StartMoving"},
                                                                       {SoundType::StopMoving, "StopMoving"},
                                                                       {SoundType::Whistling, "Whistling"}};

    explicit PlayTrainSoundEventArgs(SoundType soundToPlay) : soundToPlay(soundToPlay) {}
    SoundType SoundToPlay() const { return soundToPlay; }

private:
    SoundType soundToPlay;
};

// A trigger in front of a train: when the train's light falls on the sleepwalker it asks for its sound (the
// whistle, or the brakes).
class LightRirCollider : public engine::Behaviour {
public:
    PlayTrainSoundEventArgs::SoundType eventType = PlayTrainSoundEventArgs::SoundType::Whistling;
    engine::EventHandler<PlayTrainSoundEventArgs> TrainSoundEvent;

    void OnTriggerEnter(engine::Collider* other) override;
    static void RegisterType(engine::TypeRegistry& registry);
};
