#pragma once

#include "engine/audio/AudioSource.h"
#include "game/common/Script.h"
#include "game/level/hazards/LightRirCollider.h"

namespace engine {
class TypeRegistry;
}

class TrainWhale;

// The older whale train's sounds: its running loop, whistle and brakes, on sources of its own object.
class TrainSoundHandler : public Script {
public:
    engine::Ref<engine::AudioSource> BreakingAudio;
    engine::Ref<engine::AudioSource> MovingAudio;
    engine::Ref<engine::AudioSource> WhistlingAudio;

    void TrainSoundEventHandler(engine::Object* sender, const PlayTrainSoundEventArgs& request);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<TrainWhale> whale;
    engine::Ref<LightRirCollider> frontLight;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
