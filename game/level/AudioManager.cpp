/*
 * Holds one global sound flag, on at start, and flips it.
 */
#include "game/level/AudioManager.h"

bool AudioManager::active = true;

void AudioManager::ToggleSound() { active = !active; }
