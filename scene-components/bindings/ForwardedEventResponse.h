#pragma once

#include "engine/core/Object.h"
#include "scene-components/bindings/EventResponse.h"
#include "scene-components/forwarders/EventForwarderBase.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Responds each time `forwarder` raises its event (the event's arguments are not passed on), from its first frame
// on and while it is enabled. A forwarder that cannot be bound (the audio forwarder, raised on the audio thread)
// or none at all is logged as a warning at the first frame.
class ForwardedEventResponse : public EventResponse {
public:
    engine::Ref<EventForwarderBase> forwarder;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void Bind(bool warn);
    engine::Ref<EventForwarderBase> bound_;
};

}  // namespace CorvaneCore::Utility
