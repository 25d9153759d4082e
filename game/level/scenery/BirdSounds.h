#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/rendering/frame/Camera.h"
#include "game/level/scenery/FowlType.h"

namespace engine {
class TypeRegistry;
}

// The calls of a kind of flyer: while one of them is on screen a call sounds every `minimumDelay` to
// `maximumDelay` seconds at full volume; while none is, the sound fades to 30 % and no new call starts.
class BirdSounds : public engine::Behaviour {
public:
    static constexpr float OFF_SCREEN_VOLUME = 0.3f;

    FowlType fowlType = FowlType::None;
    float fadeSpeed = 1.0f;
    float minimumDelay = 8.0f;
    float maximumDelay = 16.0f;
    std::vector<engine::Ref<engine::Transform>> birds;
    engine::Ref<engine::AudioSource> audioSource;
    float volume = 1.0f;
    float nextSound = 0.0f;
    engine::Ref<engine::Camera> camera1;

    void Start() override;
    void Update() override;

private:
    bool AnyBirdOnScreen() const;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
