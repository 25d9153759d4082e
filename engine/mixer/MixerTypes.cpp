/*
 * Hands the registry on to the mixer, which registers itself.
 */
#include "engine/mixer/MixerTypes.h"

#include "engine/mixer/AudioMixer.h"

namespace engine {

void RegisterMixerTypes(TypeRegistry& registry) { AudioMixer::RegisterType(registry); }

}  // namespace engine
