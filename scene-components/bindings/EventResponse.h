#pragma once

#include "engine/core/Behaviour.h"
#include "engine/registry/CallbackList.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// A callback list bound in scene data (`response`) and the published method that calls it, "Respond", which a
// sequencer clip of an InvokeMethodTrack can name. Its subclasses call it when a library event is raised, so scene
// data can bind those events (which code subscribes to otherwise) to the operations of other components.
class EventResponse : public engine::Behaviour {
public:
    engine::CallbackList response;

    // Calls every entry of `response`, in order.
    void Respond();

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
