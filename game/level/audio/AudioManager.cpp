/*
 * Flips the global sound switch, applies it through the listener's volume and stores it in the
 * configuration.
 */
#include "game/level/audio/AudioManager.h"

#include "engine/audio/AudioListener.h"
#include "game/flow/director/InitializeGame.h"
#include "game/flow/saves/PersistenceManager.h"

bool AudioManager::active = true;

void AudioManager::ToggleSound() {
    active = !active;
    engine::AudioListener::SetVolume(active ? 1.0f : 0.0f);
    PersistenceManager::Configuration().SetBool(InitializeGame::AUDIO_KEY, active);
}

// Resets the flag alone; listener volume and stored setting stay.
void AudioManager::ResetStatics() { active = true; }
