#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Base of the event forwarders: components that take one engine callback on their object and raise it again as a
// SafeAction event, so that code elsewhere can hear it without being a component of that object. A forwarder
// does nothing of its own beyond raising its event: no logging, no state.
class EventForwarderBase : public engine::Behaviour {
public:
    virtual int SubscriberCount() const = 0;

    // For scene-data bindings, which take no arguments: a call each time the event is raised, under a key (the
    // binding), dropped once `lifetime` is destroyed. False when this forwarder cannot be bound that way (the
    // audio forwarder: its event is raised on the audio thread, where scene objects must not be touched).
    virtual bool SubscribeRaised(const void* key, std::function<void()> callback, engine::Object* lifetime) {
        return false;
    }
    virtual void UnsubscribeRaised(const void* key) {}

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
