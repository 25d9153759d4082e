#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace CorvaneCore::Utility {

// A wrapper's event served by a forwarder that exists only while someone listens: the forwarder is added to the
// host object on the first subscription (again after it was destroyed) and destroyed once the last handler is
// removed. Handlers get the forwarder's arguments unchanged.
//
// The host is the object whose engine callbacks the forwarder must take: a wrapper passes the object of the
// component it wraps, since the engine calls the wrapped component's object, which need not be the wrapper's own.
template <class TForwarder>
class ForwardedEvent {
public:
    using Handler = typename TForwarder::Handler;

    // The forwarder on `host`, added when there is none (or the one held is gone or going); null without a host.
    TForwarder* Forwarder(engine::GameObject* host) {
        TForwarder* current = forwarder_.Get();
        if (current && !current->IsDestroyRequested()) return current;
        forwarder_ = host ? host->AddComponent<TForwarder>() : nullptr;
        return forwarder_.Get();
    }

    // The forwarder while one exists (none is made).
    TForwarder* Existing() const {
        TForwarder* current = forwarder_.Get();
        return current && !current->IsDestroyRequested() ? current : nullptr;
    }

    void Add(engine::GameObject* host, const Handler& handler) {
        if (!handler) return;
        if (TForwarder* f = Forwarder(host)) f->Subscribe(handler);
    }

    // Nothing without a forwarder; else unsubscribes, and destroys the forwarder when no handler is left.
    void Remove(const Handler& handler) {
        TForwarder* f = Existing();
        if (!f) return;
        f->Unsubscribe(handler);
        if (f->SubscriberCount() <= 0) {
            engine::Object::Destroy(f);
            forwarder_.Reset();
        }
    }

private:
    engine::Ref<TForwarder> forwarder_;
};

}  // namespace CorvaneCore::Utility
