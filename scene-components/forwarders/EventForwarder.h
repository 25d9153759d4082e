#pragma once

#include <functional>
#include <utility>

#include "core/events/SafeAction.h"
#include "scene-components/forwarders/EventForwarderBase.h"

namespace CorvaneCore::Utility {

// The body every main-thread forwarder shares: one SafeAction event list, owned by the forwarder for its whole
// life. The list is a member, so it exists from construction: a subscription made right after the forwarder was
// added to an object that is not active yet (whose creation call waits) is kept, not lost.
template <class... Args>
class EventForwarder : public EventForwarderBase {
public:
    using Event = SafeAction<Args...>;
    using Handler = typename Event::Handler;

    // SafeAction's rules: a null handler is ignored, one already there moves to the end, removing also drops
    // handlers whose target was destroyed, and calls made during a raise are queued and replayed after it.
    void Subscribe(const Handler& handler) { event_.Subscribe(handler); }
    void Unsubscribe(const Handler& handler) { event_.Unsubscribe(handler); }
    int SubscriberCount() const override { return event_.Count(); }

    bool SubscribeRaised(const void* key, std::function<void()> callback, engine::Object* lifetime) override {
        if (!key || !callback) return false;
        event_.Subscribe(Handler::Callable([call = std::move(callback)](Args...) { call(); }, key, lifetime));
        return true;
    }
    void UnsubscribeRaised(const void* key) override {
        if (key) event_.Unsubscribe(Handler::AnyWithKey(key));
    }

protected:
    void Raise(Args... args) { event_.Invoke(std::forward<Args>(args)...); }

private:
    Event event_;
};

}  // namespace CorvaneCore::Utility
