#pragma once

#include "engine/sequencer/PlayableBehaviour.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Timeline {

// The mixer of an InvokeMethodTrack: the calls happen in the clips, so it does no work.
class InvokeMethodMixerBehaviour : public engine::PlayableBehaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Timeline
