#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SceneComponentsTest.h"
#include "core/managers/ManagerRoot.h"
#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/mixer/AudioMixer.h"
#include "engine/mixer/AudioMixerSnapshot.h"
#include "engine/resources/Resources.h"
#include "scene-components/audio/AudioManager.h"
#include "scene-components/audio/ControlledAudioMixer.h"
#include "scene-components/identifiable/IdentifiableManager.h"

namespace fs = std::filesystem;

namespace {

using CorvaneCore::Identifiable::ControlledAudioMixer;
using CorvaneCore::LegacyManagers::AudioManager;
using CorvaneCore::State::ByteBufferReader;
using CorvaneCore::State::ByteBufferWriter;
using engine::AudioMixerSnapshot;

// Intensity runs 0 (Quiet), 1 (Loud), 0.2 (Muffled); Pitch is left to code (no snapshot sets it), so it is the
// one the manager records.
constexpr const char* MIXER = R"(type: AudioMixer
groups:
  - {name: Master}
  - {name: Music, parent: Master}
exposedParameters:
  - {name: MusicVolume, group: Music}
  - {name: Intensity, defaultValue: 0}
  - {name: Pitch, defaultValue: 1}
snapshots:
  - {name: Quiet, values: [{parameter: Intensity, value: 0}, {parameter: Music, value: -20}]}
  - {name: Loud, values: [{parameter: Intensity, value: 1}, {parameter: Music, value: 0}]}
  - {name: Muffled, values: [{parameter: Intensity, value: 0.2}, {parameter: Music, value: -10}]}
)";

constexpr const char* OTHER_MIXER = R"(type: AudioMixer
groups: [{name: Master}]
snapshots: [{name: Elsewhere}]
)";

// The good entry, then one with a default index outside its list, one naming a snapshot the mixer lacks and one
// without a mixer: those three are left out.
constexpr const char* MIXER_LIST = R"(type: AudioMixerInfoCollection
audioMixers:
  - {audioMixer: {resource: Audio/TestMixer}, snapshots: [Quiet, Loud, Muffled], defaultSnapshotIndex: 0, parameters: [Pitch, Missing]}
  - {audioMixer: {resource: Audio/OtherMixer}, snapshots: [Elsewhere], defaultSnapshotIndex: -1}
  - {audioMixer: {resource: Audio/OtherMixer}, snapshots: [Nowhere], defaultSnapshotIndex: 0}
  - {snapshots: [], defaultSnapshotIndex: 0}
)";

std::vector<uint8_t> Bytes(const CorvaneCore::State::IState& state) {
    ByteBufferWriter writer;
    state.GetState(writer);
    return writer.Take();
}

// Frames of a tenth of a second; the mixers and the list as resource data.
class AudioManagerTest : public sctest::SceneComponentsTest {
protected:
    AudioManagerTest() { frameSeconds = 0.1; }
    void SetUp() override {
        SceneComponentsTest::SetUp();
        root = fs::temp_directory_path() / ("audio-manager-" + std::to_string(::getpid()));
        fs::create_directories(root / "Audio");
        fs::create_directories(root / "AudioManager");
        std::ofstream(root / "Audio" / "TestMixer.yaml") << MIXER;
        std::ofstream(root / "Audio" / "OtherMixer.yaml") << OTHER_MIXER;
        std::ofstream(root / "AudioManager" / "AudioMixers.yaml") << MIXER_LIST;
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(root.string());
        mixer = engine::Resources::Load<engine::AudioMixer>("Audio/TestMixer");
        ASSERT_NE(mixer, nullptr);
        quiet = mixer->FindSnapshot("Quiet");
        loud = mixer->FindSnapshot("Loud");
        muffled = mixer->FindSnapshot("Muffled");
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(previousRoot);
        fs::remove_all(root);
        SceneComponentsTest::TearDown();
    }
    // A controlled mixer on a clock the test sets.
    std::unique_ptr<ControlledAudioMixer> Controlled() {
        return std::make_unique<ControlledAudioMixer>(mixer, std::vector<AudioMixerSnapshot*>{quiet, loud, muffled}, 0,
                                                      std::vector<std::string>{"Pitch"}, [this] { return now; });
    }
    float Intensity() const {
        float value = -1.0f;
        EXPECT_TRUE(mixer->GetFloat("Intensity", value));
        return value;
    }

    fs::path root;
    std::string previousRoot;
    engine::AudioMixer* mixer = nullptr;
    AudioMixerSnapshot *quiet = nullptr, *loud = nullptr, *muffled = nullptr;
    double now = 0.0;
};

// How far the mixer has come towards each snapshot, along moves, a re-target half-way and a move of no length.
TEST_F(AudioManagerTest, ProgressTowardsSnapshots) {
    auto controlled = Controlled();
    EXPECT_TRUE(controlled->IsInSnapshot(quiet));
    EXPECT_EQ(controlled->GetTransitionProgressTowards(loud), 0.0f);

    controlled->TransitionTo(loud, 2.0f);
    struct Step {
        double at;
        bool retarget;  // aimed at Loud again over 2 s, before the checks
        float quiet, loud;
        bool inLoud, moving;
    };
    // Half-way through Quiet -> Loud the move is aimed at Loud again: it goes on from the half-way blend.
    for (const Step& s : {Step{0.0, false, 1.0f, 0.0f, false, true}, Step{0.5, false, 0.75f, 0.25f, false, true},
                          Step{1.0, false, 0.5f, 0.5f, false, true}, Step{1.0, true, 0.5f, 0.5f, false, true},
                          Step{2.0, false, 0.25f, 0.75f, false, true}, Step{3.0, false, 0.0f, 1.0f, true, false},
                          Step{9.0, false, 0.0f, 1.0f, true, false}}) {
        now = s.at;
        if (s.retarget) controlled->TransitionTo(loud, 2.0f);
        EXPECT_FLOAT_EQ(controlled->GetTransitionProgressTowards(quiet), s.quiet) << s.at;
        EXPECT_FLOAT_EQ(controlled->GetTransitionProgressTowards(loud), s.loud) << s.at;
        EXPECT_EQ(controlled->IsInSnapshot(loud), s.inLoud) << s.at;
        EXPECT_EQ(controlled->IsInTransition(), s.moving) << s.at;
    }

    // A move of no length is there as soon as it starts, as the mixer is ...
    controlled->TransitionTo(muffled, 0.0f);
    EXPECT_TRUE(controlled->IsInSnapshot(muffled));
    EXPECT_EQ(controlled->GetTransitionProgressTowards(loud), 0.0f);
    EXPECT_FLOAT_EQ(Intensity(), 0.2f);
    // ... and the next move starts from it, not from the blend before it.
    controlled->TransitionTo(quiet, 1.0f);
    EXPECT_EQ(controlled->Origin().Weights(), (std::vector<float>{0.0f, 0.0f, 1.0f}));
    now = 9.5;
    EXPECT_FLOAT_EQ(controlled->GetTransitionProgressTowards(muffled), 0.5f);

    // A snapshot of another mixer, or none, changes nothing.
    auto* other = engine::Resources::Load<engine::AudioMixer>("Audio/OtherMixer");
    controlled->TransitionTo(other->FindSnapshot("Elsewhere"), 1.0f);
    controlled->TransitionTo(nullptr, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Snapshot may not be null"));
    EXPECT_FLOAT_EQ(controlled->GetTransitionProgressTowards(muffled), 0.5f);
    EXPECT_EQ(controlled->GetTransitionProgressTowards(other->FindSnapshot("Elsewhere")), 0.0f);
    // A time that is no number is a move of no length.
    controlled->TransitionTo(loud, NAN);
    EXPECT_TRUE(controlled->IsInSnapshot(loud));
}

// A blend's record: a flag per weight (exactly 0 or 1) with a second one (above 0) after each set flag, then the
// other weights as floats.
TEST_F(AudioManagerTest, BlendRecordBytes) {
    const std::vector<AudioMixerSnapshot*> three{quiet, loud, muffled};
    ControlledAudioMixer::SnapshotState whole(&three);
    ASSERT_TRUE(whole.SetState(quiet));
    EXPECT_EQ(Bytes(whole), std::vector<uint8_t>{23});  // bits 1,1, 1,0, 1,0

    const std::vector<AudioMixerSnapshot*> two{quiet, loud};
    ControlledAudioMixer::SnapshotState a(&two), b(&two), half(&two);
    a.SetState(quiet);
    b.SetState(loud);
    half.SetState(a, b, 0.5f);
    const std::vector<uint8_t> bytes = Bytes(half);
    ASSERT_EQ(bytes.size(), 9u);
    EXPECT_EQ(bytes[0], 0);
    ControlledAudioMixer::SnapshotState back(&two);
    ByteBufferReader reader(bytes);
    back.SetState(reader);
    EXPECT_EQ(back.Weights(), (std::vector<float>{0.5f, 0.5f}));
    EXPECT_FALSE(back.SetState(muffled));  // not in the list: every weight 0
    EXPECT_EQ(back.Weights(), (std::vector<float>{0.0f, 0.0f}));
}

// The manager controls the good entries of the list, reads the audio clock per frame, is never registered and
// hangs under the persistent root; a second manager steps aside.
TEST_F(AudioManagerTest, ManagerFromTheListOfMixers) {
    AudioManager* manager = AudioManager::Instance();
    ASSERT_EQ(manager->ControlledAudioMixers().size(), 1u);
    EXPECT_NE(manager->GetControlledAudioMixer(mixer), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "entry 1: default snapshot index -1 is not one of its 1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "entry 2: mixer 'OtherMixer' has no snapshot 'Nowhere'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "entry 3: no mixer"));
    EXPECT_EQ(manager->GetGameObject()->name, "AudioManager");
    EXPECT_EQ(manager->GetTransform()->Parent()->GetGameObject()->name,
              CorvaneCore::LegacyManagers::ManagerRoot::PERSISTENT_ROOT_NAME);
    EXPECT_EQ(manager->Identifier(), -100);

    AudioManager::TransitionTo(loud, 1.0f);
    Frames(5);
    EXPECT_NEAR(AudioManager::GetTransitionProgressTowards(loud), 0.5f, 1e-4f);
    EXPECT_NEAR(Intensity(), 0.5f, 1e-4f);
    Frames(5);
    EXPECT_TRUE(AudioManager::IsInSnapshot(loud));

    auto* other = engine::Resources::Load<engine::AudioMixer>("Audio/OtherMixer");
    EXPECT_FALSE(AudioManager::IsInSnapshot(other->FindSnapshot("Elsewhere")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find controlled audio mixer for Elsewhere"));

    auto* second = engine::GameObject::Create("Second")->AddComponent<AudioManager>();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Multiple Audio Manager Managers in scene."));
    EXPECT_EQ(engine::GameObject::Find("Second")->GetComponent<AudioManager>(), nullptr);
    (void)second;
    EXPECT_EQ(AudioManager::Instance(), manager);
    EXPECT_TRUE(CorvaneCore::LegacyManagers::IdentifiableManager::StateBehaviours().empty());
}

// A record written 1 s into a 4 s move and read later: the mixer jumps to the 25 % blend at once, and 0.05 s of
// the audio clock later moves on to the destination over the remaining 2.95 s.
TEST_F(AudioManagerTest, RestoringAMoveResumesIt) {
    AudioManager* manager = AudioManager::Instance();
    // At rest: the parameters' flags (both at their first values; the one the mixer lacks was logged and counts
    // as unchanged), not moving, the Quiet blend.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can not get parameter Missing"));
    EXPECT_EQ(Bytes(*manager), (std::vector<uint8_t>{3, 0, 23}));

    ASSERT_TRUE(mixer->SetFloat("Pitch", 0.5f));
    AudioManager::TransitionTo(loud, 4.0f);
    Frames(10);
    const std::vector<uint8_t> record = Bytes(*manager);
    ControlledAudioMixer* controlled = manager->GetControlledAudioMixer(mixer);

    AudioManager::TransitionTo(muffled, 0.0f);
    ASSERT_TRUE(mixer->SetFloat("Pitch", 0.8f));
    Frames(7);
    EXPECT_FLOAT_EQ(Intensity(), 0.2f);

    ByteBufferReader reader(record);
    manager->SetState(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    float pitch = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("Pitch", pitch));
    EXPECT_EQ(pitch, 0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can not set parameter Missing"));
    EXPECT_NEAR(AudioManager::GetTransitionProgressTowards(loud), 0.25f, 1e-4f);
    EXPECT_NEAR(Intensity(), 0.25f, 1e-4f);
    EXPECT_NEAR(controlled->TransitionTimeRemaining(), 3.0, 1e-6);
    EXPECT_TRUE(controlled->HasDelayedTransition());

    Frames(1);  // 0.1 s: past the delay, the rest of the move starts over 2.95 s
    EXPECT_FALSE(controlled->HasDelayedTransition());
    EXPECT_NEAR(Intensity(), 0.25f, 1e-4f);
    Frames(15);  // 1.5 s more: 1.5 / 2.95 of the way from 0.25 to 1
    EXPECT_NEAR(Intensity(), 0.25f + 0.75f * 1.5f / 2.95f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(Intensity(), 1.0f);
    EXPECT_TRUE(AudioManager::IsInSnapshot(loud));

    // A record of a still mixer ends a move that runs here, at the record's blend.
    ByteBufferWriter still;
    manager->GetState(still);
    AudioManager::TransitionTo(quiet, 4.0f);
    Frames(3);
    ByteBufferReader stillReader(still.Take());
    manager->SetState(stillReader);
    EXPECT_FALSE(controlled->IsInTransition());
    EXPECT_TRUE(AudioManager::IsInSnapshot(loud));
    EXPECT_FLOAT_EQ(Intensity(), 1.0f);
}

// A move with less than the delay left when it was written finishes at once when the delay is over.
TEST_F(AudioManagerTest, RestoringAMoveAboutToEndFinishesAfterTheDelay) {
    AudioManager* manager = AudioManager::Instance();
    ControlledAudioMixer* controlled = manager->GetControlledAudioMixer(mixer);
    AudioManager::TransitionTo(loud, 1.03f);
    Frames(10);  // 0.03 s left
    const std::vector<uint8_t> record = Bytes(*manager);
    AudioManager::TransitionTo(quiet, 0.0f);
    ByteBufferReader reader(record);
    manager->SetState(reader);
    EXPECT_NEAR(Intensity(), 1.0f / 1.03f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(controlled->HasDelayedTransition());
    EXPECT_FLOAT_EQ(Intensity(), 1.0f);
}

}  // namespace
