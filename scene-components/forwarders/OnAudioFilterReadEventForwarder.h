#pragma once

#include <mutex>
#include <span>

#include "core/events/SafeAction.h"
#include "engine/audio/AudioFilterChain.h"
#include "engine/core/GameObject.h"
#include "scene-components/forwarders/EventForwarderBase.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises AudioFilterRead each time the audio engine hands the sound of the audio source on this object to its
// filter chain, with the samples (channels interleaved, to be changed in place) and the channel count.
//
// The event is raised on the audio thread, while handlers are added and removed on the main thread, so every
// operation on the list takes one lock: a subscription never lands in the middle of a raise, and removing a
// handler waits for a raise in progress to end, after which the handler is not called again. The lock is
// recursive, so a handler may change the list from inside the raise (the SafeAction queue replays it after).
// Handlers run on the audio thread: they must not touch scene objects, and one whose target object goes away
// must be removed before it does.
class OnAudioFilterReadEventForwarder : public EventForwarderBase, public engine::IAudioFilterReader {
public:
    using Event = SafeAction<engine::GameObject*, std::span<float>, int>;
    using Handler = Event::Handler;

    void AddAudioFilterRead(const Handler& handler) { Subscribe(handler); }
    void RemoveAudioFilterRead(const Handler& handler) { Unsubscribe(handler); }
    void Subscribe(const Handler& handler);
    void Unsubscribe(const Handler& handler);
    int SubscriberCount() const override;

    void OnAudioFilterRead(float* data, int length, int channels) override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    mutable std::recursive_mutex mutex_;
    Event event_;
};

}  // namespace CorvaneCore::Utility
