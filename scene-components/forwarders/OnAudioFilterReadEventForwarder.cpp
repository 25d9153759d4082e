/*
 * Passes audio buffers to handlers through a list guarded by one recursive mutex, which the list
 * operations and the raise both take.
 */
#include "scene-components/forwarders/OnAudioFilterReadEventForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void OnAudioFilterReadEventForwarder::Subscribe(const Handler& handler) {
    std::lock_guard lock(mutex_);
    event_.Subscribe(handler);
}

void OnAudioFilterReadEventForwarder::Unsubscribe(const Handler& handler) {
    std::lock_guard lock(mutex_);
    event_.Unsubscribe(handler);
}

int OnAudioFilterReadEventForwarder::SubscriberCount() const {
    std::lock_guard lock(mutex_);
    return event_.Count();
}

// The length check comes before the cast because a negative length would become a huge size_t.
// Length counts floats across channels: 1024 with 2 channels gives a span of 1024 samples, 512 per
// channel.
void OnAudioFilterReadEventForwarder::OnAudioFilterRead(float* data, int length, int channels) {
    if (!data || length <= 0) return;
    std::lock_guard lock(mutex_);
    event_.Invoke(GetGameObject(), std::span<float>(data, static_cast<size_t>(length)), channels);
}

void OnAudioFilterReadEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnAudioFilterReadEventForwarder, EventForwarderBase>("OnAudioFilterReadEventForwarder");
}

}  // namespace CorvaneCore::Utility
