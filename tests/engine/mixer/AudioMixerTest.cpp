#include "engine/mixer/AudioMixer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/EngineTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/OpenALAudio.h"
#include "engine/core/GameObject.h"
#include "engine/mixer/AudioSettings.h"
#include "engine/mixer/MixerTypes.h"
#include "engine/registry/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using engine::AudioMixer;
using engine::AudioMixerSnapshot;
using engine::AudioSettings;
using engine::Resources;

namespace {

constexpr const char* MIXER = R"(type: AudioMixer
groups:
  - {name: Master}
  - {name: Music, parent: Master, volume: -6}
  - {name: Effects, parent: Master}
  - {name: Steps, parent: Effects}
  - {name: Stray, parent: Nowhere}
exposedParameters:
  - {name: MusicVolume, group: Music}
  - {name: Intensity, defaultValue: 0.5}
snapshots:
  - name: Calm
    values: [{parameter: Music, value: 0}, {parameter: Intensity, value: 0}]
  - name: Tense
    values: [{parameter: MusicVolume, value: -20}, {parameter: Intensity, value: 1}, {parameter: Effects, value: -10}]
  - name: Odd
    values: [{parameter: Nothing, value: 3}]
)";

// Frames of a tenth of a second on the virtual clock, a mixer loaded from resource data.
class AudioMixerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.frameSeconds = 0.1;
        engine::Runtime::Create(options);
        engine::AudioListener::Reset();
        auto& registry = engine::TypeRegistry::Get();
        engine::RegisterEngineTypes(registry);
        engine::RegisterAudioTypes(registry);
        engine::RegisterMixerTypes(registry);
        root = fs::temp_directory_path() / ("mixer-" + std::to_string(::getpid()));
        fs::create_directories(root / "Audio");
        std::ofstream(root / "Audio" / "GameMixer.yaml") << MIXER;
        previousRoot = Resources::Root();
        Resources::SetRoot(root.string());
        mixer = Resources::Load<AudioMixer>("Audio/GameMixer");
        ASSERT_NE(mixer, nullptr);
    }
    void TearDown() override {
        engine::AudioListener::Reset();
        Resources::ClearCache();
        Resources::SetRoot(previousRoot);
        Resources::UnregisterLoader("audio");
        fs::remove_all(root);
        testsupport::EngineTest::TearDown();
    }
    float Music() const { return mixer->GroupVolume(mixer->FindGroup("Music")->Index()); }
    AudioMixerSnapshot* Snapshot(const char* name) const { return mixer->FindSnapshot(name); }

    fs::path root;
    std::string previousRoot;
    AudioMixer* mixer = nullptr;
};

TEST_F(AudioMixerTest, TheMixerComesFromResourceDataWithItsTreeParametersAndSnapshots) {
    EXPECT_EQ(mixer->MasterGroup()->name, "Master");
    EXPECT_EQ(mixer->FindGroup("Steps")->Parent()->name, "Effects");
    ASSERT_EQ(mixer->FindMatchingGroups("Effects/Steps").size(), 1u);
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 1u);  // not "Master" inside other paths
    EXPECT_EQ(Snapshot("Tense")->Mixer(), mixer);
    // What does not fit is logged and made safe: a group under a missing group goes under the master.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "belongs to the missing group 'Nowhere'"));
    EXPECT_EQ(mixer->FindGroup("Stray")->Parent(), mixer->MasterGroup());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "sets 'Nothing'"));

    // The first snapshot holds at the start; the parameter left out of it keeps its default.
    float value = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 0.0f);
    ASSERT_TRUE(mixer->GetFloat("Intensity", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(mixer->GetFloat("Music", value));  // groups are reached through exposed names only
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", NAN));
    // A parameter set by code holds against the snapshots until it is cleared.
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -40.0f));
    Snapshot("Tense")->TransitionTo(0.0f);
    EXPECT_EQ(Music(), -40.0f);
    ASSERT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_EQ(Music(), -20.0f);
}

TEST_F(AudioMixerTest, MovesRunOnTheAudioClockAndStartFromWhereTheMixerStands) {
    const double start = AudioSettings::DspTime();
    Snapshot("Tense")->TransitionTo(2.0f);
    Frames(10);  // one second: half-way
    EXPECT_NEAR(AudioSettings::DspTime() - start, 1.0, 1e-6);
    EXPECT_NEAR(mixer->TransitionProgress(), 0.5f, 1e-5f);
    EXPECT_NEAR(Music(), -10.0f, 1e-4f);

    // Turned back half-way: the new move starts at -10 and goes to 0 over its own two seconds.
    Snapshot("Calm")->TransitionTo(2.0f);
    EXPECT_NEAR(Music(), -10.0f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(Music(), -5.0f, 1e-4f);
    Frames(10);
    EXPECT_EQ(Music(), 0.0f);  // the end is the target exactly
    EXPECT_EQ(mixer->TransitionProgress(), 1.0f);

    // A move of no length is there at once, and the next move starts from it.
    Snapshot("Tense")->TransitionTo(0.0f);
    EXPECT_EQ(mixer->TransitionProgress(), 1.0f);
    EXPECT_EQ(Music(), -20.0f);
    Snapshot("Calm")->TransitionTo(4.0f);
    Frames(10);
    EXPECT_NEAR(Music(), -15.0f, 1e-4f);
}

TEST_F(AudioMixerTest, ABlendOfSnapshotsIsTheirWeightedMeanAndBadBlendsAreRefused) {
    ASSERT_TRUE(mixer->TransitionToSnapshots({Snapshot("Calm"), Snapshot("Tense")}, {1.0f, 3.0f}, 0.0f));
    EXPECT_NEAR(Music(), -15.0f, 1e-4f);
    float intensity = 0.0f;
    mixer->GetFloat("Intensity", intensity);
    EXPECT_NEAR(intensity, 0.75f, 1e-6f);
    // Effects: Calm leaves it at its default 0 dB, Tense at -10.
    EXPECT_NEAR(mixer->GroupVolume(mixer->FindGroup("Effects")->Index()), -7.5f, 1e-4f);
    // Steps plays at its own 0 dB under Effects at -7.5 dB.
    EXPECT_NEAR(mixer->FindGroup("Steps")->Gain(), std::pow(10.0f, -7.5f / 20.0f), 1e-5f);

    AudioMixer other;
    other.snapshots.push_back({"Elsewhere", {}});
    other.Prepare();
    struct Row {
        std::vector<AudioMixerSnapshot*> targets;
        std::vector<float> weights;
    };
    const Row refused[] = {
        {{Snapshot("Calm")}, {1.0f, 1.0f}},                     // a weight too many
        {{Snapshot("Calm"), nullptr}, {1.0f, 1.0f}},            // no snapshot
        {{other.FindSnapshot("Elsewhere")}, {1.0f}},            // another mixer's
        {{Snapshot("Calm"), Snapshot("Tense")}, {0.0f, 0.0f}},  // nothing to blend
        {{Snapshot("Calm")}, {-1.0f}},
        {{Snapshot("Calm")}, {NAN}},
    };
    for (const Row& row : refused) {
        EXPECT_FALSE(mixer->TransitionToSnapshots(row.targets, row.weights, 1.0f));
        EXPECT_NEAR(Music(), -15.0f, 1e-4f);
    }
}

TEST_F(AudioMixerTest, ASourceRoutedToAGroupSoundsAtTheGroupsVolumeOnTheDevice) {
    auto backend = engine::OpenALAudio::OpenLoopback(44100);
    if (!backend) GTEST_SKIP() << "no loopback sound device";
    engine::OpenALAudio* audio = engine::Runtime::Get().AddSystem(std::move(backend));
    // A steady tone: straight to the listener, then through Music (at -20 dB in Tense, so a tenth as loud).
    std::vector<int16_t> samples(22050 * 4);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(16000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / 22050.0));
    auto clip = std::make_unique<engine::AudioClip>();
    ASSERT_TRUE(clip->SetSamples(std::move(samples), 1, 22050));
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    source->clip = clip.get();
    source->loop = true;
    source->Play();
    auto heard = [&] {
        const std::vector<float>& mix = audio->LastMix();
        float peak = 0.0f;
        for (size_t i = mix.size() / 2; i < mix.size(); ++i) peak = std::max(peak, std::fabs(mix[i]));
        return peak;
    };
    Frames(3);
    const float straight = heard();
    ASSERT_GT(straight, 0.1f);

    Snapshot("Tense")->TransitionTo(0.0f);
    source->SetOutputAudioMixerGroup(mixer->FindGroup("Music"));
    EXPECT_EQ(source->outputGroup, "Music");
    Frames(3);
    EXPECT_NEAR(heard() / straight, 0.1f, 0.01f);
    // The group follows a move as it runs.
    Snapshot("Calm")->TransitionTo(0.0f);
    Frames(3);
    EXPECT_NEAR(heard() / straight, 1.0f, 0.02f);
    source->Stop();
}

}  // namespace
