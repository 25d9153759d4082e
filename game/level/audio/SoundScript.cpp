/*
 * Starts a randomly drawn clip on one source and refuses while that source is still playing, so a
 * second request does not cut the first clip short.
 */
#include "game/level/audio/SoundScript.h"

#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"

void SoundScript::Start() {
    // A source assigned beforehand is kept; Audio() is only the fallback.
    if (!audioSource) audioSource = Audio();
}

engine::AudioClip* SoundScript::PlayRandom() {
    engine::AudioSource* source = audioSource.Get();
    if (audioClips.empty() || !source || source->IsPlaying()) return nullptr;
    // The empty list was turned away above, so the range holds at least one index.
    engine::AudioClip* clip = audioClips[engine::Random::Range(0, static_cast<int>(audioClips.size()))].Get();
    source->clip = clip;
    source->Play();
    return clip;
}

void SoundScript::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SoundScript, Script>("SoundScript")
        .Field("audioClips", &SoundScript::audioClips)
        .Field("audioSource", &SoundScript::audioSource);
}
