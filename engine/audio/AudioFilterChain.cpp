/*
 * Keeps one source's filter readers as an ordered list and runs them in place over each piece of
 * sound. One mutex guards the list and stays held for the whole of Process, so Set and Remove wait
 * until a running pass ends, and a reader that edits its own chain from its callback would
 * deadlock. Track hands a chain to a per-runtime system, which holds it weakly and takes destroyed
 * components off it.
 */
#include "engine/audio/AudioFilterChain.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Takes destroyed readers off every chain before they are freed. One per runtime, made with the first chain.
class AudioFilterSystem : public EngineSystem {
public:
    unsigned Stages() const override { return 0; }
    void ComponentDestroyed(Component* component) override {
        // Chains whose source has gone are dropped here, before the walk, so the list does not
        // keep growing.
        std::erase_if(chains, [](const std::weak_ptr<AudioFilterChain>& c) { return c.expired(); });
        for (const auto& weak : chains)
            if (auto chain = weak.lock()) chain->Remove(component);
    }
    std::vector<std::weak_ptr<AudioFilterChain>> chains;
};

}  // namespace

bool AudioFilterChain::Set(std::vector<Reader> readers) {
    std::lock_guard lock(mutex_);
    // The comparison includes order, so the same readers in another order count as a change.
    if (readers == readers_) return false;
    readers_ = std::move(readers);
    return true;
}

void AudioFilterChain::Remove(const Component* component) {
    std::lock_guard lock(mutex_);
    std::erase_if(readers_, [&](const Reader& r) { return r.component == component; });
}

bool AudioFilterChain::HasReaders() const {
    std::lock_guard lock(mutex_);
    return !readers_.empty();
}

void AudioFilterChain::Process(float* data, int length, int channels) {
    std::lock_guard lock(mutex_);
    for (const Reader& r : readers_) r.reader->OnAudioFilterRead(data, length, channels);
}

void AudioFilterChain::Track(const std::shared_ptr<AudioFilterChain>& chain) {
    if (!Runtime::Exists()) return;
    auto* system = Runtime::Get().GetSystem<AudioFilterSystem>();
    if (!system) system = Runtime::Get().AddSystem(std::make_unique<AudioFilterSystem>());
    for (const auto& weak : system->chains)
        if (weak.lock() == chain) return;
    system->chains.push_back(chain);
}

}  // namespace engine
