/*
 * Plays the audio source of the top-level object above this one. It is looked up once at start;
 * without it the call does nothing.
 */
#include "game/level/audio/PlaybedSound.h"

#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"

void PlaybedSound::Start() {
    if (engine::Transform* top = Extensions::GetTopLevelTransform(this))
        bedAudioSource = top->GetGameObject()->GetComponent<engine::AudioSource>();
}

void PlaybedSound::PlayBedSound() {
    if (bedAudioSource) bedAudioSource->Play();
}

void PlaybedSound::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PlaybedSound, Script>("PlaybedSound").Method("PlayBedSound", &PlaybedSound::PlayBedSound);
}
