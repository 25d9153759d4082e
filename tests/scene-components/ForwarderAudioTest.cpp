/*
 * Runs an audio filter chain first on the test's own thread and then on a second one, while
 * handlers come and go on the forwarder it calls. Atomics carry what the handler saw back to the
 * test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "ForwarderFixture.h"
#include "engine/audio/AudioFilterChain.h"
#include "scene-components/forwarders/OnAudioFilterReadEventForwarder.h"

namespace {

using namespace CorvaneCore::Utility;
using namespace forwardertest;

// The audio thread raises while the main thread adds and removes handlers: once a removal returns, that handler
// is never called again, and handlers change the samples in place.
TEST_F(ForwarderTest, TheAudioForwarderRaisesOnTheAudioThreadUnderItsLock) {
    GameObject* speaker = GameObject::Create("Speaker");
    auto* forwarder = speaker->AddComponent<OnAudioFilterReadEventForwarder>();
    auto chain = std::make_shared<engine::AudioFilterChain>();
    chain->Set({{forwarder, forwarder}});

    std::vector<float> samples(64, 1.0f);
    std::atomic<int> halved{0};
    std::atomic<bool> removed{false};
    std::atomic<int> callsAfterRemoval{0};
    std::atomic<GameObject*> sender{nullptr};
    std::atomic<int> channels{0};
    auto halve = OnAudioFilterReadEventForwarder::Handler::Callable([&](GameObject* o, std::span<float> data, int c) {
        if (removed.load()) ++callsAfterRemoval;
        for (float& s : data) s *= 0.5f;
        sender = o;
        channels = c;
        ++halved;
    });
    forwarder->AddAudioFilterRead(halve);
    chain->Process(samples.data(), static_cast<int>(samples.size()), 2);
    // One pass halves 1.0 to 0.5, checked at both ends of the buffer.
    EXPECT_EQ(samples[0], 0.5f);
    EXPECT_EQ(samples[63], 0.5f);
    EXPECT_EQ(sender.load(), speaker);
    EXPECT_EQ(channels.load(), 2);

    std::atomic<bool> stop{false};
    std::atomic<int> pieces{0};
    std::thread audio([&] {
        std::vector<float> buffer(512, 0.25f);
        while (!stop.load()) {
            chain->Process(buffer.data(), static_cast<int>(buffer.size()), 2);
            ++pieces;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        // Counting from 1 keeps this pointer non-null and different on each pass.
        auto extra = OnAudioFilterReadEventForwarder::Handler::Callable([](GameObject*, std::span<float>, int) {},
                                                                        reinterpret_cast<const void*>(i + 1));
        forwarder->AddAudioFilterRead(extra);
        forwarder->RemoveAudioFilterRead(extra);
    }
    forwarder->RemoveAudioFilterRead(halve);
    // Set only once the removal has returned, so a call that finds the flag set came too late.
    removed = true;
    // Waiting for 50 more pieces proves that the audio thread kept processing after the removal.
    // Otherwise a count of zero could just mean that it never ran.
    const int piecesAtRemoval = pieces.load();
    while (pieces.load() < piecesAtRemoval + 50) std::this_thread::yield();
    stop = true;
    // Joined before the counters are judged and the chain is emptied, so nothing is processing by
    // then.
    audio.join();
    EXPECT_EQ(callsAfterRemoval.load(), 0);
    EXPECT_EQ(forwarder->SubscriberCount(), 0);
    chain->Set({});
}

}  // namespace
