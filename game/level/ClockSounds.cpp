/*
 * Plays one randomly picked collision clip; without clips or a source it does nothing.
 */
#include "game/level/ClockSounds.h"

#include "engine/platform/Random.h"

void ClockSounds::PlayRandomCollision() {
    engine::AudioSource* source = Audio();
    if (collisionSounds.empty() || !source) return;
    source->PlayOneShot(collisionSounds[engine::Random::Range(0, static_cast<int>(collisionSounds.size()))].Get());
}
