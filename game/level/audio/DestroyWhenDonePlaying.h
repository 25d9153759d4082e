#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {
class TypeRegistry;
}

// Destroys its object once its audio source has stopped.
class DestroyWhenDonePlaying : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
