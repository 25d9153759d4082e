/*
 * Looks up the runtime's audio backend, giving null without a runtime.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

AudioBackend* AudioBackend::Current() { return Runtime::Exists() ? Runtime::Get().GetSystem<AudioBackend>() : nullptr; }

}  // namespace engine
