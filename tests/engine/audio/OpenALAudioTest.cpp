/*
 * Drives the OpenAL audio backend through a loopback device and judges it by the samples it mixes,
 * so no speakers are needed. Most tests build a clip, put it on a source, step the runtime in
 * tenth-second frames and then compare the loudness of the last mix, the source's clock and the
 * backend's voice and buffer counts with what the timeline predicts. Because the mix changes only
 * when a frame runs, a change to a source has to be followed by Frames before it can be heard.
 * Further tests feed damaged, lazily decoded and streamed files through the same path, and the
 * last two check decoding alone, without a runtime.
 */
#include "engine/audio/OpenALAudio.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipFile.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/registry/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::LogLevel;
using engine::OpenALAudio;
using engine::Vector3;

namespace {

// Clip frames per second for generated sounds, so one 0.1 s runtime frame uses up 2205 clip
// frames. The game's own sounds are checked against the same rate.
constexpr int RATE = 22050;

// A tone for `toneSeconds`, then silence up to `totalSeconds`.
std::vector<int16_t> Tone(float toneSeconds, float totalSeconds, int channels = 1) {
    // Rounding keeps a small float error in the seconds from dropping a frame. The tone must not
    // be longer than the total, since the loop below writes toneFrames frames into a buffer sized
    // by the total.
    const int frames = static_cast<int>(std::lround(totalSeconds * RATE));
    const int toneFrames = static_cast<int>(std::lround(toneSeconds * RATE));
    std::vector<int16_t> samples(static_cast<size_t>(frames * channels), 0);
    // Each channel of a frame gets the same value, interleaved, so a stereo tone has equal sides.
    // The peak of 16000 is about 0.49 of 16-bit full scale, well above the loudness thresholds
    // used below and far from clipping.
    for (int i = 0; i < toneFrames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i * channels + c)] =
                static_cast<int16_t>(16000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / RATE));
    return samples;
}

// A 16-bit PCM WAV file of the samples.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, int channels, int rate) {
    std::vector<uint8_t> out;
    // Writes the low byte first, as WAV requires, whatever the byte order of the machine:
    // put(0x0102, 2) appends 02 and then 01.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // Appends exactly four characters and no terminator, so a chunk name must be four long; that
    // is why "fmt " carries its space.
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own first eight bytes: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36, and the samples come on top.
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);  // the format chunk's size
    put(1, 2);   // PCM
    put(channels, 2);
    put(rate, 4);
    // Bytes per second, then bytes per frame below; for mono at 22050 these are 44100 and 2. Both
    // must agree with the channel count and the 16 bits per sample.
    put(rate * channels * 2, 4);
    put(channels * 2, 2);
    put(16, 2);
    tag("data");
    put(data, 4);
    for (int16_t s : samples) put(static_cast<uint16_t>(s), 2);
    return out;
}

// The largest absolute sample, over both sides by default or over one side of interleaved stereo:
// channel 0 takes the even indices (left) and 1 the odd ones (right). An empty mix gives 0.
float Peak(const std::vector<float>& mix, int channel = -1) {
    float peak = 0.0f;
    for (size_t i = 0; i < mix.size(); ++i)
        if (channel < 0 || static_cast<int>(i % 2) == channel) peak = std::max(peak, std::fabs(mix[i]));
    return peak;
}

// A runtime of tenth-of-a-second frames with a loopback device that mixes each frame's sound at its end.
class OpenALAudioTest : public testsupport::EngineTest {
protected:
    // Creates the runtime itself, because the frame length has to be set before anything runs.
    // Without a loopback device the skip returns early and leaves audio null; the test body is
    // then not run, but TearDown still is.
    void SetUp() override {
        engine::RuntimeOptions options;
        options.frameSeconds = 0.1;
        engine::Runtime::Create(options);
        // Master volume and pause are static, so a value left by another test would change every
        // loudness measured here.
        AudioListener::Reset();
        auto backend = OpenALAudio::OpenLoopback(44100);
        if (!backend) GTEST_SKIP() << "no loopback sound device";
        audio = engine::Runtime::Get().AddSystem(std::move(backend));
    }
    void TearDown() override {
        AudioListener::Reset();
        engine::Resources::UnregisterLoader("audio");  // registered by RegisterAudioTypes; loaders outlive runtimes
        testsupport::EngineTest::TearDown();
    }

    // Hands the clip to the runtime and returns a plain pointer, which is taken before the move
    // empties the unique_ptr. The samples are always declared to be at RATE, so a clip's length is
    // its frame count divided by 22050.
    AudioClip* MakeClip(std::vector<int16_t> samples, int channels = 1) {
        auto clip = std::make_unique<AudioClip>();
        clip->name = "Tone";
        EXPECT_TRUE(clip->SetSamples(std::move(samples), channels, RATE));
        AudioClip* raw = clip.get();
        engine::Runtime::Get().Own(std::move(clip));
        return raw;
    }
    // playOnAwake is cleared before the frame runs, so the source stays silent until a test calls
    // Play. That frame also moves everything else on by 0.1 s, which matters when another source
    // is already playing.
    AudioSource* MakeSource(AudioClip* clip, const Vector3& at = Vector3()) {
        auto* object = engine::GameObject::Create("Speaker");
        object->GetTransform()->SetPosition(at);
        auto* source = object->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = clip;
        Frames(1);
        return source;
    }
    // The loudest sample of the frame's second half: the device eases gain changes in over the first few
    // milliseconds after a change.
    float Heard() const {
        // At 44100 Hz a 0.1 s stereo frame is 8820 floats, so the copy starts at index 4410, which
        // is 50 ms in. A sound that ends in the first half of a frame is therefore not heard.
        const std::vector<float>& mix = audio->LastMix();
        return Peak(std::vector<float>(mix.begin() + static_cast<long>(mix.size() / 2), mix.end()));
    }

    // Not owned: the runtime holds the backend, so the pointer is good only while that runtime
    // lives.
    OpenALAudio* audio = nullptr;
};

// Anything below this counts as silence. It is a little over three 16-bit steps, which leaves room
// for rounding in the mixer without hiding a real sound.
constexpr float QUIET = 1e-4f;

TEST_F(OpenALAudioTest, AClipSoundsWhilePlayingHoldsItsPlaceWhenPausedAndEndsAtItsEnd) {
    // Half a second of tone, then half a second of silence: a clip that restarted instead of resuming would sound
    // again where it should be quiet.
    AudioSource* source = MakeSource(MakeClip(Tone(0.5f, 1.0f)));
    source->Play();
    // Three frames of 0.1 s put the clock at 0.3 s, still inside the half second of tone.
    Frames(3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.3f, 1e-4f);
    EXPECT_GT(Heard(), 0.1f);

    source->Pause();
    Frames(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.3f, 1e-4f);
    EXPECT_LT(Heard(), QUIET);

    source->UnPause();
    // The clock goes from 0.3 to 0.5 s. Heard looks at the second half of the last frame, 0.45 to
    // 0.5 s, which is still tone; the next frame covers 0.5 to 0.6 s and must be silent.
    Frames(2);
    EXPECT_GT(Heard(), 0.1f) << "the tone's last fifth of a second";
    Frames(1);
    EXPECT_LT(Heard(), QUIET) << "resumed where it was held, so the tone is over";
    EXPECT_TRUE(source->IsPlaying());
    // From 0.6 s, five frames would reach 1.1 s, past the clip's 1.0 s. The source then stops by
    // itself and its clock goes back to 0.
    Frames(5);
    EXPECT_FALSE(source->IsPlaying()) << "a clip that does not loop ends";
    EXPECT_EQ(source->Time(), 0.0f);

    // Played again it starts from the beginning; looping it goes round.
    source->loop = true;
    source->Play();
    Frames(12);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(Heard(), 0.1f) << "1.2 s into a looping 1 s clip is in its tone again";
    source->Stop();
    // Stop alone does not alter the mix already made, so a frame has to run before silence can be
    // measured.
    Frames(1);
    EXPECT_LT(Heard(), QUIET);
}

TEST_F(OpenALAudioTest, VolumeMuteMasterVolumeAndTheListenersPauseReachTheDevice) {
    AudioSource* source = MakeSource(MakeClip(Tone(10.0f, 10.0f)));
    source->loop = true;
    source->Play();
    Frames(2);
    // The loudness at full volume is the yardstick: the later checks use ratios to it, so they do
    // not depend on the device's absolute gain.
    const float full = Heard();
    ASSERT_GT(full, 0.1f);
    source->volume = 0.5f;
    Frames(2);
    EXPECT_NEAR(Heard() / full, 0.5f, 0.02f);
    AudioListener::SetVolume(0.5f);
    Frames(2);
    // Source volume and master volume multiply: 0.5 times 0.5 leaves a quarter of the full level.
    EXPECT_NEAR(Heard() / full, 0.25f, 0.02f);
    source->mute = true;
    Frames(1);
    EXPECT_LT(Heard(), QUIET);
    source->mute = false;
    AudioListener::SetVolume(0.0f);  // the game's sound switch
    Frames(1);
    EXPECT_LT(Heard(), QUIET);
    // Zero volume silences a source without stopping it, unlike the listener's pause below, which
    // also holds its clock.
    EXPECT_TRUE(source->IsPlaying());
    AudioListener::SetVolume(1.0f);
    AudioListener::SetPause(true);
    Frames(2);
    EXPECT_LT(Heard(), QUIET);
    const float held = source->Time();
    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_GT(Heard(), 0.1f);
    // One frame after release the clock stands exactly 0.1 s past the held time, so neither of the
    // two paused frames was counted.
    EXPECT_NEAR(source->Time(), held + 0.1f, 1e-4f);
}

TEST_F(OpenALAudioTest, ASourceIsHeardFromTheListenersPlaceByItsSpatialBlend) {
    // One placement with the side that should be louder. The source lies on the x axis with the
    // listener at the origin, so only the blend, the yaw and the sign of x decide the balance.
    struct Case {
        float blend;
        float listenerYaw;  // degrees about the up axis
        float sourceX;      // the source sits this far to the listener's right (+x) or left
        int louder;         // 1 right, -1 left, 0 both alike
    };
    const Case cases[] = {
        {0.0f, 0.0f, 5.0f, 0},     // flat: no side
        {1.0f, 0.0f, 5.0f, 1},     // placed on the right
        {1.0f, 0.0f, -5.0f, -1},   // on the left
        {1.0f, 180.0f, 5.0f, -1},  // the listener turned round: +x is now on its left
        {0.5f, 0.0f, 5.0f, 1},     // half-way still leans right
    };
    AudioClip* clip = MakeClip(Tone(10.0f, 10.0f));
    auto* ears = engine::GameObject::Create("Ears")->AddComponent<AudioListener>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "blend " << c.blend << " yaw " << c.listenerYaw << " x " << c.sourceX);
        ears->GetTransform()->SetLocalEulerAngles(Vector3(0.0f, c.listenerYaw, 0.0f));
        AudioSource* source = MakeSource(clip, Vector3(c.sourceX, 0.0f, 0.0f));
        source->spatialBlend = c.blend;
        source->loop = true;
        source->Play();
        Frames(3);
        const float left = Peak(audio->LastMix(), 0);
        const float right = Peak(audio->LastMix(), 1);
        // Guards the comparison below: two silent channels would pass as "both alike".
        ASSERT_GT(std::max(left, right), 0.01f);
        if (c.louder == 0) {
            EXPECT_NEAR(left, right, 0.01f);
        } else if (c.louder > 0) {
            EXPECT_GT(right, left * 1.5f);
        } else {
            EXPECT_GT(left, right * 1.5f);
        }
        // The clip plays for ten seconds and loops, so this source would still sound in the next
        // case's mix. Destroy takes effect with the frame that follows.
        engine::Object::Destroy(source->GetGameObject());
        Frames(1);
    }
}

TEST_F(OpenALAudioTest, VoicesAreMadeAtTheFirstSoundAndBuffersFreedWithTheirClips) {
    AudioClip* clip = MakeClip(Tone(1.0f, 1.0f));
    AudioSource* source = MakeSource(clip);
    AudioSource* quiet = MakeSource(clip);
    // Creating a source and running a frame takes nothing from the device; only Play or
    // PlayOneShot does. The counts therefore rise below before another frame has run.
    EXPECT_EQ(audio->VoiceCount(), 0) << "sources that never sounded hold no voice";
    EXPECT_EQ(audio->BufferCount(), 0);

    source->Play();
    quiet->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(audio->VoiceCount(), 2);
    EXPECT_EQ(audio->BufferCount(), 1) << "one buffer per clip, shared by its voices";
    Frames(1);
    EXPECT_GT(Heard(), 0.1f);

    engine::Object::Destroy(quiet->GetGameObject());
    Frames(1);
    EXPECT_EQ(audio->VoiceCount(), 1) << "a destroyed source gives its voice back";

    // The clip goes while it plays: the source stops, and the buffer is freed once nothing holds it.
    engine::Object::Destroy(clip);
    Frames(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_LT(Heard(), QUIET);
    EXPECT_EQ(audio->BufferCount(), 0);
    // Losing its clip stops the source and frees the buffer, but the source still exists and keeps
    // its voice.
    EXPECT_EQ(audio->VoiceCount(), 1);
}

// The device has a fixed number of sources (256 by default): sources past it stay silent, and play once others
// have given theirs back.
TEST_F(OpenALAudioTest, SourcesPastTheDevicesLimitStaySilentUntilOthersGo) {
    AudioClip* clip = MakeClip(Tone(5.0f, 5.0f));
    std::vector<AudioSource*> sources;
    // With the default limit of 256, 300 sources leave 44 without a device source. The five-second
    // clip outlasts the whole test, so none is given back because a sound ended.
    for (int i = 0; i < 300; ++i) {
        auto* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = clip;
        source->volume = 0.0f;  // they hold device sources without being heard
        sources.push_back(source);
    }
    AudioSource* last = sources.back();
    last->volume = 1.0f;
    Frames(1);
    // The order matters: the only audible source is last in the list, so it asks when the device
    // has nothing left. Its one-shot comes later still and must find nothing either.
    for (AudioSource* source : sources) source->Play();
    last->PlayOneShot(clip);
    Frames(1);
    // Voices are counted per source that has been played, whether or not the device had a source
    // to give, so the count can pass the device's limit.
    EXPECT_EQ(audio->VoiceCount(), 300);
    EXPECT_TRUE(last->IsPlaying()) << "its clock runs, silent or not";
    EXPECT_LT(Heard(), QUIET) << "no device source was left for the last one";

    // Leaves 200 sources, fewer than 256, so the last one can get a device source. The frame has
    // to run before Play, as the destroyed sources give theirs back only then.
    for (int i = 0; i < 100; ++i) engine::Object::Destroy(sources[static_cast<size_t>(i)]->GetGameObject());
    Frames(1);
    last->Play();
    Frames(2);
    EXPECT_GT(Heard(), 0.1f) << "the last source found a device source once others were free";
}

TEST_F(OpenALAudioTest, BrokenClipFilesLogOneLineAndPlayAsSilence) {
    namespace fs = std::filesystem;
    std::vector<uint8_t> wav = Wav(Tone(0.2f, 0.2f), 1, RATE);
    std::vector<uint8_t> threeChannels = Wav(Tone(0.2f, 0.2f, 3), 3, RATE);
    // Twenty bytes hold the 12-byte RIFF opening and the format chunk's name and size, but none of
    // the format's fields.
    std::vector<uint8_t> headerOnly(wav.begin(), wav.begin() + 20);
    std::vector<uint8_t> ogg;
    ASSERT_TRUE(engine::ReadFileBytes(ULORRA_SOURCE_ASSETS "/resources/Audio/Bell.ogg", ogg));
    std::vector<uint8_t> brokenOgg = ogg;
    // The first third stays whole, so the file still begins like a real stream. XOR with a
    // non-zero value is certain to change each byte it touches.
    for (size_t i = brokenOgg.size() / 3; i < brokenOgg.size(); i += 7) brokenOgg[i] ^= 0x5a;
    std::vector<uint8_t> cutOgg(ogg.begin(), ogg.begin() + static_cast<long>(ogg.size() / 2));
    std::vector<uint8_t> chainedOgg = ogg;  // two streams one after the other
    chainedOgg.insert(chainedOgg.end(), ogg.begin(), ogg.end());
    const std::string text = "not a sound";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"header only", headerOnly},
        {"three channels", threeChannels},
        {"corrupt ogg", brokenOgg},
        {"cut ogg", cutOgg},
        {"chained ogg", chainedOgg},
    };
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("broken-clips-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::string(c.name) + ".ogg");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader opens it. All cases are named .ogg, including those whose
        // bytes are WAV.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        // Cleared for each case, so the count of one error covers this file's load and the later
        // Play, and nothing from earlier cases.
        log.Clear();
        auto* clip = new AudioClip();
        engine::Runtime::Get().Own(std::unique_ptr<engine::Object>(clip));
        EXPECT_FALSE(engine::LoadAudioClipFile(file, *clip));
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.filename().string()));
        EXPECT_FALSE(clip->HasSamples());

        AudioSource* source = MakeSource(clip);
        source->Play();
        Frames(2);
        EXPECT_LT(Heard(), QUIET);
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "playing it says nothing more";
        engine::Object::Destroy(source->GetGameObject());
    }
    log.Clear();
    AudioClip missing;
    EXPECT_FALSE(engine::LoadAudioClipFile(dir / "nowhere.wav", missing));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    fs::remove_all(dir);
}

// A short clip is read without decoding it and decoded when it first plays. A stream whose pages are whole but
// that holds fewer samples than its last page says is found then: one error line, and it plays as silence.
TEST_F(OpenALAudioTest, ShortClipsDecodeWhenFirstPlayedAndADamagedOneIsReportedThenOnce) {
    namespace fs = std::filesystem;
    std::vector<uint8_t> ogg;
    ASSERT_TRUE(engine::ReadFileBytes(ULORRA_SOURCE_ASSETS "/resources/Audio/Bell.ogg", ogg));
    // The last page claims a second more than the stream holds; its checksum is made again to match.
    std::vector<uint8_t> overlong = ogg;
    {
        // libogg splits the file into pages so that the last one can be found and altered. The
        // bytes have to go into the buffer that ogg_sync_buffer returns, and ogg_sync_wrote then
        // says how many were put there.
        ogg_sync_state sync;
        ogg_sync_init(&sync);
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(overlong.size()));
        std::memcpy(buffer, overlong.data(), overlong.size());
        ogg_sync_wrote(&sync, static_cast<long>(overlong.size()));
        ogg_page page;
        size_t at = 0, last = 0;
        ogg_page lastPage{};
        // Copying an ogg_page copies pointers into the sync state's buffer, not the bytes.
        // lastPage is therefore valid only until ogg_sync_clear, which is why the changed header
        // is copied out before it.
        while (ogg_sync_pageout(&sync, &page) == 1) {
            last = at;
            lastPage = page;
            at += static_cast<size_t>(page.header_len + page.body_len);
        }
        // If the page sizes add up to the whole file, nothing was skipped between pages, and the
        // offset in last really is where the last page starts.
        ASSERT_EQ(at, overlong.size());
        ogg_int64_t granule = ogg_page_granulepos(&lastPage) + RATE;
        // Bytes 6 to 13 of a page header hold the granule position, low byte first; on a Vorbis
        // page it counts samples up to that page's end.
        for (int i = 0; i < 8; ++i) lastPage.header[6 + i] = static_cast<unsigned char>((granule >> (8 * i)) & 0xff);
        ogg_page_checksum_set(&lastPage);
        // Only the header is written back: the granule and the checksum both lie in it, and the
        // body is unchanged.
        std::memcpy(overlong.data() + last, lastPage.header, static_cast<size_t>(lastPage.header_len));
        ogg_sync_clear(&sync);
    }
    const fs::path dir = fs::temp_directory_path() / ("lazy-clips-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path good = dir / "Good.ogg", damaged = dir / "Damaged.ogg";
    std::ofstream(good, std::ios::binary)
        .write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));
    std::ofstream(damaged, std::ios::binary)
        .write(reinterpret_cast<const char*>(overlong.data()), static_cast<std::streamsize>(overlong.size()));

    auto* clip = new AudioClip();
    engine::Runtime::Get().Own(std::unique_ptr<engine::Object>(clip));
    ASSERT_TRUE(engine::LoadAudioClipFile(good, *clip));
    // A pending clip already answers HasSamples, FrameCount and length, so callers can treat it
    // like a decoded one. HasSamples turns false only if the decoding fails, as with the damaged
    // file below.
    EXPECT_TRUE(clip->IsDecodePending());
    EXPECT_TRUE(clip->HasSamples());
    const int frames = clip->FrameCount();
    EXPECT_NEAR(clip->length, static_cast<float>(frames) / RATE, 1e-6f);
    AudioSource* first = MakeSource(clip);
    first->Play();
    Frames(2);
    EXPECT_GT(Heard(), 0.05f);
    EXPECT_FALSE(clip->IsDecodePending()) << "playing it decoded it";
    first->Stop();
    EXPECT_EQ(clip->FrameCount(), frames) << "the length read from the stream is what it decodes to";
    // One sample per frame, which holds because this clip is mono.
    EXPECT_EQ(clip->Samples().size(), static_cast<size_t>(frames));

    log.Clear();
    auto* broken = new AudioClip();
    engine::Runtime::Get().Own(std::unique_ptr<engine::Object>(broken));
    ASSERT_TRUE(engine::LoadAudioClipFile(damaged, *broken)) << "its pages are whole";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    AudioSource* source = MakeSource(broken);
    source->Play();
    Frames(2);
    EXPECT_LT(Heard(), QUIET);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Damaged"));
    EXPECT_FALSE(broken->HasSamples());
    source->Play();
    Frames(1);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "playing it again says nothing more";
    fs::remove_all(dir);
}

TEST_F(OpenALAudioTest, ClipFilesLoadByResourcePathAndABrokenOneAsASilentClipReportedOnce) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("clip-resources-" + std::to_string(::getpid()));
    // Creates the root and the folder inside it in one call.
    fs::create_directories(root / "Sounds");
    const std::vector<uint8_t> wav = Wav(Tone(0.3f, 0.3f), 1, RATE);
    std::ofstream(root / "Sounds" / "Chime.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(root / "Sounds" / "Broken.ogg") << "OggS but not really";
    engine::RegisterEngineTypes(engine::TypeRegistry::Get());
    engine::RegisterAudioTypes(engine::TypeRegistry::Get());
    // The resource root is shared state that outlives this test, so it is kept here and put back
    // further down.
    const std::string previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(root.string());

    AudioClip* chime = engine::Resources::Load<AudioClip>("Sounds/Chime");
    ASSERT_NE(chime, nullptr);
    EXPECT_EQ(chime->name, "Chime");
    EXPECT_NEAR(chime->length, 0.3f, 1e-4f);
    EXPECT_EQ(engine::Resources::Load("Sounds/Chime", "AudioClip"), chime) << "cached, and found by type name";
    // A path with no file gives null, whereas a file that cannot be read gives a silent clip;
    // callers can tell the two apart.
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/Nothing"), nullptr);

    log.Clear();
    AudioClip* broken = engine::Resources::Load<AudioClip>("Sounds/Broken");
    ASSERT_NE(broken, nullptr) << "a scene naming it still loads";
    EXPECT_FALSE(broken->HasSamples());
    // The silent clip is cached like a good one, so the second load neither reads the file again
    // nor logs a second error.
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/Broken"), broken);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    AudioSource* source = MakeSource(broken);
    source->Play();
    Frames(1);
    EXPECT_LT(Heard(), QUIET);

    // The game's own resources, whichever folder an earlier test left the resources in.
    engine::Resources::SetRoot(std::string(ULORRA_SOURCE_ASSETS) + "/resources");
    fs::remove_all(root);
    AudioClip* shipped = engine::Resources::Load<AudioClip>("Audio/Bell");
    // Put back before the assertion, since a failing ASSERT leaves the test at once and would
    // leave the root changed for later tests.
    engine::Resources::SetRoot(previousRoot);
    ASSERT_NE(shipped, nullptr);
    MakeSource(shipped)->Play();
    Frames(1);
    EXPECT_GT(Heard(), 0.05f) << "the game's own sounds load by resource path and play";
}

// Music is decoded while it plays: the same behaviour as a clip held whole, through the device's queue.
TEST_F(OpenALAudioTest, LongMusicStreamsPausesResumesLoopsAndEnds) {
    AudioClip* music = new AudioClip();
    engine::Runtime::Get().Own(std::unique_ptr<engine::Object>(music));
    ASSERT_TRUE(engine::LoadAudioClipFile(ULORRA_SOURCE_ASSETS "/resources/Audio/MenuMusic.ogg", *music));
    ASSERT_TRUE(music->IsStreamed());
    // For a streamed clip this does not mean silence, as it does for a broken one: the sound is
    // decoded from the encoded bytes during play.
    EXPECT_FALSE(music->HasSamples());
    const float length = music->length;
    ASSERT_GT(length, 20.0f);

    AudioSource* source = MakeSource(music);
    source->Play();
    Frames(5);
    EXPECT_GT(Heard(), 0.02f);
    EXPECT_EQ(audio->BufferCount(), 0) << "a stream holds no buffer of the whole clip";
    source->Pause();
    Frames(2);
    EXPECT_LT(Heard(), QUIET);
    source->UnPause();
    Frames(1);
    EXPECT_GT(Heard(), 0.02f);

    // Through the end of a clip that does not loop.
    const int toEnd = static_cast<int>(std::ceil((length - source->Time()) / 0.1f)) + 1;
    // toEnd is the remaining time in frames, rounded up, plus one. If 24.35 s were left it would
    // be 245: 243 frames play 24.3 s, just short of the end, and three more go past it.
    Frames(toEnd - 2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(Heard(), 0.0f);
    Frames(3);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_LT(Heard(), QUIET);

    // Round again when it loops, and from a set time.
    source->loop = true;
    source->Play();
    // Starts half a second before the end, so ten frames (1 s) run through the loop point and stop
    // 0.5 s into the next round.
    source->SetTime(length - 0.5f);
    Frames(10);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 0.01f);
    EXPECT_GT(Heard(), 0.02f) << "past the end of a looping stream it sounds on from the start";

    // As a one-shot the music is decoded whole into a buffer of its own.
    MakeSource(nullptr)->PlayOneShot(music);
    // The one-shot brings its own clip, so its source needs none. The count rises from 0 to 1
    // although the same music is still streaming from the other source.
    EXPECT_EQ(audio->BufferCount(), 1);
}

TEST(AudioClipFileTest, WavFilesDecodeToTheirSamples) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        // A quarter second is 5512.5 frames and rounds to 5513, so the decoded length is about
        // 0.25002 s, inside the tolerance checked below.
        const std::vector<int16_t> samples = Tone(0.1f, 0.25f, channels);
        AudioClip clip;
        std::string error;
        ASSERT_TRUE(engine::DecodeAudioClip(Wav(samples, channels, RATE), clip, error)) << error;
        // PCM is stored without loss, so the samples must match exactly, including the order of
        // the interleaved channels.
        EXPECT_EQ(clip.Samples(), samples);
        EXPECT_EQ(clip.channels, channels);
        EXPECT_EQ(clip.frequency, RATE);
        EXPECT_NEAR(clip.length, 0.25f, 1e-4f);
    }
}

// Every sound the game ships decodes as a mono clip at the game's rate that is neither silent nor clipped.
TEST(AudioClipFileTest, TheGamesSoundsDecode) {
    namespace fs = std::filesystem;
    int files = 0;
    for (auto& entry : fs::directory_iterator(ULORRA_SOURCE_ASSETS "/resources/Audio")) {
        SCOPED_TRACE(entry.path().filename().string());
        AudioClip clip;
        ASSERT_TRUE(engine::LoadAudioClipFile(entry.path(), clip));
        ++files;
        EXPECT_EQ(clip.channels, 1);
        EXPECT_EQ(clip.frequency, RATE);
        EXPECT_GT(clip.length, 0.02f);
        std::vector<int16_t> samples = clip.Samples();
        if (clip.IsStreamed()) {
            std::string error;
            // A streamed clip has no samples to look at, so its encoded bytes are decoded here in
            // one read. One sample per frame is enough room because the clip was just checked to
            // be mono.
            auto stream = engine::AudioStream::Open(clip.EncodedBytes(), error);
            ASSERT_NE(stream, nullptr) << error;
            samples.resize(static_cast<size_t>(stream->FrameCount()));
            ASSERT_EQ(stream->Read(samples.data(), static_cast<int>(samples.size())), stream->FrameCount());
        }
        int peak = 0;
        // Widened to int first, so -32768 becomes 32768, which no int16_t could hold, and counts
        // as clipped.
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << "audible";
        EXPECT_LT(peak, 32767) << "not clipped";
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(files, 0);
}

}  // namespace
