#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilterChain.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudio.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Halves the sound, and notes where and how it was called.
class Halver : public Behaviour, public IAudioFilterReader {
public:
    std::atomic<int> calls{0};
    std::atomic<int> channelsSeen{0};
    std::atomic<bool> offTheMainThread{false};
    std::thread::id mainThread = std::this_thread::get_id();

    void OnAudioFilterRead(float* data, int length, int channels) override {
        for (int i = 0; i < length; ++i) data[i] *= 0.5f;
        channelsSeen = channels;
        if (std::this_thread::get_id() != mainThread) offTheMainThread = true;
        ++calls;
    }
};

class AudioFilterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        RuntimeOptions options;
        options.frameSeconds = 0.1;
        Runtime::Create(options);
        AudioListener::Reset();
        auto backend = OpenALAudio::OpenLoopback(44100);
        if (!backend) GTEST_SKIP() << "no loopback sound device";
        audio = Runtime::Get().AddSystem(std::move(backend));
        std::vector<int16_t> samples(22050 * 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(16000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / 22050.0));
        auto made = std::make_unique<AudioClip>();
        ASSERT_TRUE(made->SetSamples(std::move(samples), 1, 22050));
        clip = made.get();
        Runtime::Get().Own(std::move(made));
        speaker = GameObject::Create("Speaker");
        source = speaker->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->clip = clip;
    }
    void TearDown() override {
        AudioListener::Reset();
        Resources::UnregisterLoader("audio");
        testsupport::EngineTest::TearDown();
    }
    // The loudest sample of the last frame's second half (gain changes ease in at a frame's start).
    float Heard() const {
        const std::vector<float>& mix = audio->LastMix();
        float peak = 0.0f;
        for (size_t i = mix.size() / 2; i < mix.size(); ++i) peak = std::max(peak, std::fabs(mix[i]));
        return peak;
    }

    OpenALAudio* audio = nullptr;
    AudioClip* clip = nullptr;
    GameObject* speaker = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioFilterTest, AReaderOnTheSourcesObjectWorksOnItsSoundOnTheAudioThread) {
    source->Play();
    Frames(3);
    const float straight = Heard();
    ASSERT_GT(straight, 0.1f);

    // Added while the clip plays: it takes the sound over from where it stands.
    auto* halver = speaker->AddComponent<Halver>();
    Frames(4);
    EXPECT_NEAR(Heard() / straight, 0.5f, 0.05f);
    EXPECT_GT(halver->calls.load(), 0);
    EXPECT_TRUE(halver->offTheMainThread.load());
    EXPECT_EQ(halver->channelsSeen.load(), 1);

    // A second reader runs after the first.
    speaker->AddComponent<Halver>();
    source->Play();
    Frames(4);
    EXPECT_NEAR(Heard() / straight, 0.25f, 0.05f);

    // Readers come and go while the audio thread runs them: one being destroyed is never called after it went.
    for (int i = 0; i < 20; ++i) {
        auto* passing = speaker->AddComponent<Halver>();
        Frames(1);
        Object::DestroyImmediate(passing);
    }
    for (Halver* h : speaker->GetComponents<Halver>()) Object::DestroyImmediate(h);
    // What was filtered ahead (the device's queue and the pieces ready) plays out first: about half a second.
    Frames(10);
    EXPECT_NEAR(Heard() / straight, 1.0f, 0.05f);  // with no reader left the sound passes unchanged
}

}  // namespace
