/*
 * Removes its object once the audio source on it stops playing; without a source the object goes
 * at start.
 */
#include "game/level/audio/DestroyWhenDonePlaying.h"

#include "engine/registry/TypeBuilder.h"

void DestroyWhenDonePlaying::Start() {
    source = GetGameObject()->GetComponent<engine::AudioSource>();
    if (!source) engine::Object::DestroyImmediate(GetGameObject());
}

void DestroyWhenDonePlaying::Update() {
    // Playback has to begin before the first update, or the source already counts as finished.
    if (source && !source->IsPlaying()) engine::Object::Destroy(GetGameObject());
}

void DestroyWhenDonePlaying::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DestroyWhenDonePlaying, Behaviour>("DestroyWhenDonePlaying");
}
