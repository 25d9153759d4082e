/*
 * Keeps one subscription to a forwarder for as long as the component is enabled. Start makes the
 * first one, OnDisable ends it and a later OnEnable renews it, all through Bind and bound_.
 */
#include "scene-components/bindings/ForwardedEventResponse.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void ForwardedEventResponse::Start() { Bind(true); }

void ForwardedEventResponse::OnEnable() {
    // Before Start has run this does nothing, which leaves the first binding and its warning to
    // Start; later attempts fail silently.
    if (HasStarted()) Bind(false);
}

void ForwardedEventResponse::OnDisable() {
    // Uses bound_ because the forwarder field may have been reassigned since the subscription was
    // made.
    if (EventForwarderBase* f = bound_.Get()) f->UnsubscribeRaised(this);
    bound_.Reset();
}

void ForwardedEventResponse::Bind(bool warn) {
    EventForwarderBase* f = forwarder.Get();
    if (f && f->SubscribeRaised(
                 this, [this] { Respond(); }, this)) {
        bound_ = f;
        return;
    }
    if (warn) {
        const std::string where = GetGameObject() ? GetGameObject()->name : std::string();
        engine::Logger::Warning(f ? where + ": " + std::string(f->TypeName()) + " cannot be bound to a response"
                                  : where + ": ForwardedEventResponse has no forwarder");
    }
}

void ForwardedEventResponse::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ForwardedEventResponse, EventResponse>("ForwardedEventResponse")
        .Field("forwarder", &ForwardedEventResponse::forwarder);
}

}  // namespace CorvaneCore::Utility
