/*
 * Checks how AudioSource keeps its position and playing flag, and how AudioListener's volume and
 * pause act on it, with no sound device involved. A factory gives sources a RecordingVoice, which
 * writes what it is told into a shared VoiceLog. Tests make a clip and a source, step frames of a
 * quarter second, then read the source or the log. Listener settings, voice factory and resource
 * loaders are static, so the fixture sets or resets them around each test. The last test loads a
 * clip from a file in a temporary folder.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::LogLevel;

namespace {

// Remembers the last settings its source handed over.
struct VoiceLog {
    // Overwritten by each Apply, whichever voice it comes from, so it is only meaningful in a test
    // where a single source plays.
    engine::AudioVoiceSettings last;
    int starts = 0;
    int stops = 0;
};

class RecordingVoice : public engine::AudioVoice {
public:
    explicit RecordingVoice(std::shared_ptr<VoiceLog> log) : log_(std::move(log)) {}
    void Start(const AudioClip&, float) override { ++log_->starts; }
    void Stop() override { ++log_->stops; }
    void Apply(const engine::AudioVoiceSettings& settings) override { log_->last = settings; }

private:
    // Shared with the fixture and the factory, so the log stays readable after a voice is gone,
    // and a voice that outlives the fixture still has somewhere to write.
    std::shared_ptr<VoiceLog> log_;
};

// Frames of a quarter second, so positions come out exact.
class AudioSourceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.frameSeconds = 0.25;
        engine::Runtime::Create(options);
        AudioListener::Reset();
        voices = std::make_shared<VoiceLog>();
        // Captures its own copy of the pointer and not the fixture, so the factory does not depend
        // on the fixture's lifetime. It has to be in place before a source asks for a voice.
        engine::AudioVoice::SetFactory([log = voices] { return std::make_unique<RecordingVoice>(log); });
    }
    void TearDown() override {
        // The factory is static and would otherwise go on handing out recording voices after this
        // test.
        engine::AudioVoice::SetFactory(nullptr);
        AudioListener::Reset();
        engine::Resources::UnregisterLoader("audio");  // registered by RegisterAudioTypes; loaders outlive runtimes
        testsupport::EngineTest::TearDown();
    }

    AudioClip* MakeClip(float length) {
        auto clip = std::make_unique<AudioClip>();
        clip->name = "Chime";
        clip->length = length;
        // Taken before the move below empties the unique_ptr. The runtime owns the clip from then
        // on, so callers must not delete it.
        AudioClip* raw = clip.get();
        engine::Runtime::Get().Own(std::move(clip));
        return raw;
    }
    // A started source holding the clip, not yet playing.
    AudioSource* MakeSource(AudioClip* clip) {
        auto* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // Turned off before the frame below runs, so that time is counted from the test's own call
        // to Play.
        source->playOnAwake = false;
        source->clip = clip;
        Frames(1);
        return source;
    }

    std::shared_ptr<VoiceLog> voices;
};

TEST(AudioListenerTest, MasterVolumeIsClampedAndANonNumberRefused) {
    engine::LogCapture log;
    // This test has no fixture to reset the static volume, so it does so itself at both ends.
    AudioListener::Reset();
    for (auto [given, kept] : {std::pair{-0.5f, 0.0f}, {0.3f, 0.3f}, {1.7f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}}) {
        AudioListener::SetVolume(given);
        EXPECT_EQ(AudioListener::Volume(), kept) << given;
    }
    AudioListener::SetVolume(0.6f);
    // Comparisons with NaN are false, so a clamp by itself would let it through. It has to be
    // refused, and the volume stays at 0.6.
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_EQ(AudioListener::Volume(), 0.6f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a number"));
    AudioListener::Reset();
}

TEST_F(AudioSourceTest, PlaybackRunsToTheClipsEndOrStartsOver) {
    struct Case {
        bool loop;
        float pitch;
        int frames;  // quarter seconds after Play
        bool playing;
        float time;
    };
    // The position is frames * 0.25 * pitch, wrapped by the clip's length of 1 s when looping.
    // Five frames at pitch 2 give 2.5 s, two full rounds and 0.5 left over. Without looping,
    // reaching exactly 1 s already counts as the end.
    const Case cases[] = {
        {false, 1.0f, 3, true, 0.75f}, {false, 1.0f, 4, false, 0.0f},  // exactly at the end: over, back to the start
        {false, 2.0f, 2, false, 0.0f}, {true, 1.0f, 5, true, 0.25f},   // went round once
        {true, 2.0f, 5, true, 0.5f},   {true, 0.0f, 5, true, 0.0f},    // held in place, never ends
    };
    AudioClip* clip = MakeClip(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " pitch " << c.pitch << " frames " << c.frames);
        AudioSource* source = MakeSource(clip);
        source->loop = c.loop;
        source->pitch = c.pitch;
        source->Play();
        // Playing is true straight after Play, before a frame has passed, and also at pitch 0.
        EXPECT_TRUE(source->IsPlaying());
        Frames(c.frames);
        EXPECT_EQ(source->IsPlaying(), c.playing);
        EXPECT_FLOAT_EQ(source->Time(), c.time);
        engine::Object::Destroy(source->GetGameObject());
    }
}

TEST_F(AudioSourceTest, SoundsRunOnRealTimeAndHoldForThePauses) {
    AudioSource* source = MakeSource(MakeClip(10.0f));
    AudioSource* menu = MakeSource(MakeClip(10.0f));
    menu->ignoreListenerPause = true;
    source->Play();
    menu->Play();
    engine::Time::SetTimeScale(0.0f);  // a paused game clock does not slow sounds down
    Frames(2);
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);

    AudioListener::SetPause(true);
    Frames(2);
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    // The listener's pause holds the position but leaves the source counted as playing, whereas
    // its own Pause below makes IsPlaying false.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(menu->Time(), 1.0f) << "a source that ignores the listener's pause goes on";
    AudioListener::SetPause(false);

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    Frames(2);
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    source->UnPause();
    // Goes on from the held 0.5 s; the two frames spent paused are not made up for.
    Frames(1);
    EXPECT_FLOAT_EQ(source->Time(), 0.75f);

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Stop goes back to the start, where Pause keeps the place.
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, TheVoiceGetsVolumeTimesMasterVolumeAndSilenceWhenMuted) {
    AudioSource* source = MakeSource(MakeClip(10.0f));
    source->volume = 0.5f;
    AudioListener::SetVolume(0.4f);
    source->Play();
    Frames(1);
    // 0.5 * 0.4 = 0.2. A frame is run after each change, since the test reads what the source last
    // handed to its voice and not the source's fields.
    EXPECT_FLOAT_EQ(voices->last.gain, 0.2f);
    source->mute = true;
    Frames(1);
    EXPECT_EQ(voices->last.gain, 0.0f);
    source->mute = false;
    source->volume = 3.0f;
    Frames(1);
    // The source's volume of 3 counts as 1 before the master volume is applied, so the gain is 1 *
    // 0.4.
    EXPECT_FLOAT_EQ(voices->last.gain, 0.4f);
    EXPECT_FALSE(voices->last.paused);
    AudioListener::SetPause(true);
    Frames(1);
    EXPECT_TRUE(voices->last.paused) << "the output must hold too";
}

TEST_F(AudioSourceTest, OneShotsEndByThemselvesAndAClipWithoutLengthEndsAtOnce) {
    AudioSource* source = MakeSource(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "nothing to play";
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot without a clip"));

    // Lasts two frames. The source still has no clip of its own, so IsPlaying must take one-shots
    // into account.
    source->PlayOneShot(MakeClip(0.5f));
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());

    source->clip = MakeClip(0.0f);
    // Looping makes this the hard case: a position cannot be wrapped by a length of zero, so the
    // source must end instead of going round for ever.
    source->loop = true;
    source->Play();
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, PositionInSamplesIsExactAndRefusedOutsideTheClip) {
    AudioClip* clip = MakeClip(2.0f);  // 88,200 samples at 44,100 a second
    EXPECT_EQ(clip->SampleCount(), 88200);
    AudioSource* source = MakeSource(clip);
    struct Case {
        int samples;
        bool taken;
        int after;
    };
    // The rows run in order on one source, and a refused position leaves the one before. The last
    // valid sample is 88199; both 88200 and -1 are refused and keep it. Positions such as 1 and
    // 88199 would show a rounding error if the place were not kept exactly.
    for (const Case& c : {Case{66150, true, 66150}, Case{1, true, 1}, Case{88199, true, 88199},
                          Case{88200, false, 88199}, Case{-1, false, 88199}, Case{0, true, 0}}) {
        EXPECT_EQ(source->SetTimeSamples(c.samples), c.taken) << c.samples;
        EXPECT_EQ(source->TimeSamples(), c.after) << c.samples;
    }
    source->SetTimeSamples(66150);
    // 66150 / 44100 = 1.5 s.
    EXPECT_FLOAT_EQ(source->Time(), 1.5f);
    source->clip = nullptr;
    // Even sample 0 is refused when there is no clip to hold it.
    EXPECT_FALSE(source->SetTimeSamples(0));
    EXPECT_EQ(source->TimeSamples(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = MakeClip(10.0f);
    // The clip was assigned after the component was added, so switching off and on again gives a
    // fresh enabling with the clip in place.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ClipsLoadAsDataRecords) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("audio-records-" + std::to_string(::getpid()));
    fs::create_directories(root / "Sounds");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the record is loaded.
    std::ofstream(root / "Sounds" / "Slam.yaml") << "type: AudioClip\nlength: 1.5\nfrequency: 22050\nchannels: 2\n";
    // The record names its type as text, so the types have to be registered before the load.
    engine::RegisterEngineTypes(engine::TypeRegistry::Get());
    engine::RegisterAudioTypes(engine::TypeRegistry::Get());
    const std::string previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(root.string());
    // Empties the cache so that the clip must come from the new root and not from an earlier load.
    engine::Resources::ClearCache();

    AudioClip* clip = engine::Resources::Load<AudioClip>("Sounds/Slam");
    ASSERT_NE(clip, nullptr);
    // The record has no name entry; the name comes from the file.
    EXPECT_EQ(clip->name, "Slam");
    EXPECT_FLOAT_EQ(clip->length, 1.5f);
    EXPECT_EQ(clip->frequency, 22050);
    EXPECT_EQ(clip->channels, 2);

    // Emptied again, so that a later load of the same path does not get this test's clip.
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(previousRoot);
    fs::remove_all(root);
}

}  // namespace
