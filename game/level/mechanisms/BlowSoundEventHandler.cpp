/*
 * Plays a randomly chosen blow sound on the audio source two levels above this object. Start
 * caches that source, and PlayBlowSound does nothing if the source or the list of sounds is
 * missing.
 */
#include "game/level/mechanisms/BlowSoundEventHandler.h"

#include "engine/core/Logger.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"

void BlowSoundEventHandler::Start() {
    engine::Transform* parent = Transform()->Parent();
    engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
    audioSource = grandparent ? grandparent->GetGameObject()->GetComponent<engine::AudioSource>() : nullptr;
    if (!audioSource)
        engine::Logger::Warning("Fan pipe " + GameObject()->name + " finds no sound source two levels up.");
}

void BlowSoundEventHandler::PlayBlowSound() {
    engine::AudioSource* source = audioSource.Get();
    // The empty list must be ruled out before the draw, as it has no valid index.
    if (!source || blowSounds.empty()) return;
    // The chosen clip replaces whatever the shared source held before.
    source->clip = blowSounds[engine::Random::Range(0, static_cast<int>(blowSounds.size()))];
    source->Play();
}

void BlowSoundEventHandler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<BlowSoundEventHandler, Script>("BlowSoundEventHandler")
        .Field("blowSounds", &BlowSoundEventHandler::blowSounds)
        .Method("PlayBlowSound", &BlowSoundEventHandler::PlayBlowSound);
}
