#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "launcher/Scripts/Misc/IInterpolatee.h"

namespace engine {
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// Fades a sound: volume = MaxVolume x v (limited to 0..1); a silent source starts playing when the volume rises
// above 0 and stops when it falls to 0.
class AudioSourceVolumeInterpolatee final : public engine::Behaviour, public IInterpolatee {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    float MaxVolume() const { return _maxVolume; }
    void SetMaxVolume(float value) { _maxVolume = value; }
    void SetT(float value) override;

    float _maxVolume = 1.0f;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace Corvane::Launcher
