#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

// The active audio sources of the scene `near` belongs to: what a level means by "every sound of the scene". Sounds
// kept across scene loads (one-shots, the eye slam) belong to no level and are left alone.
std::vector<engine::Ref<engine::AudioSource>> LevelAudioSources(const engine::Component* near);
