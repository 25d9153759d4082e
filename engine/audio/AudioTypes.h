#pragma once

namespace engine {

class TypeRegistry;

// Registers AudioClip (a data record: "type: AudioClip" with length, frequency, channels; or a sound file, .ogg or
// .wav, loaded by resource path), AudioSource with its settings and calls, and AudioListener.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
