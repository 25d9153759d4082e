#pragma once

#include <memory>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Runtime.h"

namespace engine {

// A sound device behind the audio sources. It is one of the runtime's systems (Runtime::AddSystem), so it lives and
// ends with the runtime; it makes the sources' voices and, after the frame's after-frame calls, hears the scene
// from the active AudioListener. Without one, every source runs its clock in silence.
class AudioBackend : public EngineSystem {
public:
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;

    unsigned Stages() const override { return StageBit(EngineStage::AfterFrame) | StageBit(EngineStage::FrameEnd); }

    // The current runtime's backend, or null.
    static AudioBackend* Current();
};

}  // namespace engine
