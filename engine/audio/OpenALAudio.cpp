#include "engine/audio/OpenALAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilterChain.h"
#include "engine/audio/AudioFilterFeed.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

class OpenALVoice;

// The device and its context, shared by the backend, its voices and the clip buffers made on it: whichever of them
// goes last closes the device, so the order in which a runtime lets go of them does not matter.
struct OpenALDevice {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::vector<OpenALVoice*> voices;
    int buffers = 0;
    Vector3 listener;

    ~OpenALDevice() {
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

namespace {

// Makes the device's context current for the calls in its scope (a test may have opened another device since).
class ContextScope {
public:
    explicit ContextScope(const OpenALDevice& device) : previous_(alcGetCurrentContext()) {
        if (previous_ != device.context) alcMakeContextCurrent(device.context);
        else previous_ = nullptr;
    }
    ~ContextScope() {
        if (previous_) alcMakeContextCurrent(previous_);
    }

private:
    ALCcontext* previous_;
};

// The engine's axes are left-handed (+z forward); OpenAL's are right-handed (-z forward).
void ToAL(const Vector3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

struct ClipBuffer {
    ALuint id = 0;
};

// The clip's device buffer, made on first use. Null for a clip without samples (a record, or a file that did not
// decode): that clip plays as silence.
// A streamed clip played as a one-shot is decoded whole into its buffer.
std::vector<int16_t> DecodeWhole(const AudioClip& clip) {
    std::string error;
    std::unique_ptr<AudioStream> stream = AudioStream::Open(clip.EncodedBytes(), error);
    if (!stream) return {};
    std::vector<int16_t> samples(static_cast<size_t>(stream->FrameCount()) * static_cast<size_t>(stream->Channels()));
    int64_t done = 0;
    while (done < stream->FrameCount()) {
        const int want = static_cast<int>(std::min<int64_t>(65536, stream->FrameCount() - done));
        const int got = stream->Read(samples.data() + done * stream->Channels(), want);
        if (got <= 0) break;
        done += got;
    }
    samples.resize(static_cast<size_t>(done) * static_cast<size_t>(stream->Channels()));
    return samples;
}

ALenum FormatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

std::shared_ptr<ClipBuffer> BufferFor(const std::shared_ptr<OpenALDevice>& device, const AudioClip& clip) {
    if (!clip.HasSound()) return nullptr;
    if (auto cached = clip.BackendBuffer(device.get())) return std::static_pointer_cast<ClipBuffer>(cached);
    std::vector<int16_t> decoded;
    if (clip.IsStreamed()) decoded = DecodeWhole(clip);
    const std::vector<int16_t>& samples = clip.IsStreamed() ? decoded : clip.Samples();
    // A clip decoded only now whose data turned out damaged (its error line is written): silence.
    if (!clip.IsStreamed() && samples.empty()) return nullptr;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, FormatOf(clip.channels), samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                 clip.frequency);
    if (alGetError() != AL_NO_ERROR) {
        if (alIsBuffer(id)) alDeleteBuffers(1, &id);
        Logger::Error("Audio clip '" + clip.name + "' could not be given to the sound device; it stays silent.");
        clip.SetBackendBuffer(device.get(), std::make_shared<ClipBuffer>());  // tried once, not again every play
        return nullptr;
    }
    ++device->buffers;
    std::shared_ptr<ClipBuffer> buffer(new ClipBuffer{id}, [device](ClipBuffer* b) {
        ContextScope scope(*device);
        alDeleteBuffers(1, &b->id);
        --device->buffers;
        delete b;
    });
    clip.SetBackendBuffer(device.get(), buffer);
    return buffer;
}

}  // namespace

// One source's output: its device source, made at its first start, and the device sources of its one-shots.
class OpenALVoice : public AudioVoice {
public:
    explicit OpenALVoice(std::shared_ptr<OpenALDevice> device) : device_(std::move(device)) {
        device_->voices.push_back(this);
    }

    ~OpenALVoice() override {
        ContextScope scope(*device_);
        Stop();
        if (source_) alDeleteSources(1, &source_);
        if (streamBuffers_[0]) alDeleteBuffers(STREAM_BUFFERS, streamBuffers_);
        std::erase(device_->voices, this);
    }

    void Start(const AudioClip& clip, float seconds) override {
        ContextScope scope(*device_);
        if (source_) {
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, 0);
        }
        stream_.reset();
        buffer_.reset();
        feed_.reset();
        if (filter_ && filter_->HasReaders()) {
            StartFiltered(clip, seconds);
            return;
        }
        if (clip.IsStreamed()) {
            StartStream(clip, seconds);
            return;
        }
        std::shared_ptr<ClipBuffer> buffer = BufferFor(device_, clip);
        buffer_ = buffer && buffer->id ? buffer : nullptr;
        started_ = buffer_ != nullptr;
        if (!started_) return;
        if (!GenerateSource()) return;
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_->id));
        alSourcef(source_, AL_SEC_OFFSET, std::max(0.0f, seconds));
        held_ = true;
        Configure(source_, 1.0f);
        Sync();
    }

    void Stop() override {
        ContextScope scope(*device_);
        if (source_) {
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, 0);
        }
        buffer_.reset();
        stream_.reset();
        feed_.reset();
        spare_.clear();
        started_ = false;
        for (OneShot& shot : oneShots_) {
            alSourceStop(shot.source);
            alDeleteSources(1, &shot.source);
        }
        oneShots_.clear();
    }

    void Apply(const AudioVoiceSettings& settings) override {
        ContextScope scope(*device_);
        settings_ = settings;
        if (source_ && started_) Configure(source_, 1.0f);
        // One-shots that have run out give their device source back.
        std::erase_if(oneShots_, [](OneShot& shot) {
            ALint state = AL_STOPPED;
            alGetSourcei(shot.source, AL_SOURCE_STATE, &state);
            if (state != AL_STOPPED) return false;
            alDeleteSources(1, &shot.source);
            return true;
        });
        for (OneShot& shot : oneShots_) Configure(shot.source, shot.scale);
        Sync();
    }

    void StartOneShot(const AudioClip& clip, float volumeScale) override {
        ContextScope scope(*device_);
        std::shared_ptr<ClipBuffer> buffer = BufferFor(device_, clip);
        if (!buffer || !buffer->id) return;
        OneShot shot{0, std::move(buffer), std::max(0.0f, volumeScale)};
        alGetError();
        alGenSources(1, &shot.source);
        // The device has a fixed number of sources; when they are all sounding this one-shot is dropped.
        if (alGetError() != AL_NO_ERROR) return;
        alSourcei(shot.source, AL_BUFFER, static_cast<ALint>(shot.buffer->id));
        alSourcei(shot.source, AL_LOOPING, AL_FALSE);
        Configure(shot.source, shot.scale);
        if (Sounds()) alSourcePlay(shot.source);
        oneShots_.push_back(std::move(shot));
    }

    // Once a frame: where the voice is heard (between the listener and its object by the spatial blend), and the
    // next pieces of a streamed clip.
    void Update() {
        ContextScope scope(*device_);
        if (source_) Position(source_);
        for (OneShot& shot : oneShots_) Position(shot.source);
        if ((stream_ || feed_) && started_) Refill();
    }

    void SetFilter(std::shared_ptr<AudioFilterChain> chain) override { filter_ = std::move(chain); }

private:
    struct OneShot {
        ALuint source = 0;
        std::shared_ptr<ClipBuffer> buffer;
        float scale = 1.0f;
    };

    // The voice's device source, made at its first start; false (the voice stays silent) when the device has none
    // left.
    bool GenerateSource() {
        if (source_) return true;
        alGetError();
        alGenSources(1, &source_);
        if (alGetError() == AL_NO_ERROR) return true;
        source_ = 0;
        started_ = false;
        stream_.reset();
        buffer_.reset();
        return false;
    }

    // A streamed clip is queued in a few pieces of this many frames (about a third of a second at 22050 Hz), so a
    // frame that takes up to a second does not run the device dry.
    static constexpr int STREAM_BUFFERS = 4;
    static constexpr int STREAM_FRAMES = 8192;

    void StartStream(const AudioClip& clip, float seconds) {
        std::string error;
        stream_ = AudioStream::Open(clip.EncodedBytes(), error);
        started_ = stream_ && stream_->Seek(static_cast<int64_t>(std::max(0.0f, seconds) * clip.frequency));
        if (!started_) {
            stream_.reset();
            return;  // the clip was checked when it was loaded; a stream that fails now plays as silence
        }
        streamEnded_ = false;
        if (!GenerateSource()) return;
        if (!streamBuffers_[0]) alGenBuffers(STREAM_BUFFERS, streamBuffers_);
        for (ALuint buffer : streamBuffers_)
            if (Fill(buffer)) alSourceQueueBuffers(source_, 1, &buffer);
        held_ = true;
        Configure(source_, 1.0f);
        Sync();
    }

    // A clip through the source's filter chain: queued a piece at a time like a stream, the pieces coming from
    // the audio thread that runs the chain.
    void StartFiltered(const AudioClip& clip, float seconds) {
        feed_ = AudioFilterFeed::Start(clip, seconds, settings_.loop, filter_);
        started_ = feed_ != nullptr;
        if (!started_) return;
        streamEnded_ = false;
        spare_.clear();
        if (!GenerateSource()) return;
        if (!streamBuffers_[0]) alGenBuffers(STREAM_BUFFERS, streamBuffers_);
        for (ALuint buffer : streamBuffers_)
            if (Fill(buffer)) alSourceQueueBuffers(source_, 1, &buffer);
            else spare_.push_back(buffer);
        held_ = true;
        Configure(source_, 1.0f);
        Sync();
    }

    // The next filtered piece into `buffer`. The audio thread keeps pieces ready ahead; when it falls behind
    // the buffer waits as a spare for the next refill, and the feed's end ends the clip.
    bool FillFiltered(ALuint buffer) {
        if (streamEnded_) return false;
        feed_->SetLoop(settings_.loop);
        std::vector<int16_t> piece;
        if (!feed_->Take(piece, std::chrono::milliseconds(FEED_WAIT_MS))) {
            if (feed_->Ended()) streamEnded_ = true;
            return false;
        }
        alBufferData(buffer, FormatOf(feed_->Channels()), piece.data(), static_cast<ALsizei>(piece.size() * 2),
                     feed_->Frequency());
        return true;
    }

    // The next piece of the stream into `buffer`; false when the stream has nothing more (its end, not looping).
    bool Fill(ALuint buffer) {
        if (feed_) return FillFiltered(buffer);
        if (streamEnded_) return false;
        const int channels = stream_->Channels();
        chunk_.resize(static_cast<size_t>(STREAM_FRAMES * channels));
        int filled = 0;
        while (filled < STREAM_FRAMES) {
            const int got = stream_->Read(chunk_.data() + filled * channels, STREAM_FRAMES - filled);
            if (got > 0) {
                filled += got;
                continue;
            }
            // The end (or damage found only now): a looping clip goes round, any other one ends here.
            if (got == 0 && settings_.loop && stream_->Seek(0)) continue;
            streamEnded_ = true;
            break;
        }
        if (filled == 0) return false;
        alBufferData(buffer, FormatOf(channels), chunk_.data(), static_cast<ALsizei>(filled * channels * 2),
                     stream_->Frequency());
        return true;
    }

    void Refill() {
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source_, 1, &buffer);
            spare_.push_back(buffer);
        }
        while (!spare_.empty() && Fill(spare_.back())) {
            alSourceQueueBuffers(source_, 1, &spare_.back());
            spare_.pop_back();
        }
        if (!feed_ && streamEnded_) spare_.clear();
        // A device that ran dry while more was to come (a very long frame) starts again on what is queued now.
        ALint state = AL_STOPPED;
        ALint queued = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
        if (state == AL_STOPPED && !held_ && queued > 0 && !streamEnded_) alSourcePlay(source_);
    }

    // The source or the listener's pause holds the sound, and so does a pitch of 0 (the clock stands still).
    bool Sounds() const { return !settings_.paused && std::fabs(settings_.pitch) > 0.0f; }

    void Configure(ALuint source, float scale) {
        alSourcef(source, AL_GAIN, std::clamp(settings_.gain * scale, 0.0f, 1.0f));
        // The device plays forwards only; a negative pitch plays at its speed. Very high pitches are capped.
        const float pitch = std::fabs(settings_.pitch);
        alSourcef(source, AL_PITCH, std::isfinite(pitch) && pitch > 0.0f ? std::min(pitch, 10.0f) : 1.0f);
        // A stream goes round by itself (Fill); the device's own looping is for clips held whole.
        if (source == source_) alSourcei(source, AL_LOOPING, settings_.loop && !stream_ && !feed_ ? AL_TRUE : AL_FALSE);
        Position(source);
    }

    void Position(ALuint source) {
        const float blend =
            std::isfinite(settings_.spatialBlend) ? std::clamp(settings_.spatialBlend, 0.0f, 1.0f) : 0.0f;
        Vector3 at = device_->listener + (settings_.position - device_->listener) * blend;
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) at = device_->listener;
        ALfloat p[3];
        ToAL(at, p);
        alSourcefv(source, AL_POSITION, p);
    }

    // Pauses or resumes the device source when the holds change; never restarts a clip the device has finished.
    void Sync() {
        const bool sounds = Sounds();
        if (source_ && started_) {
            if (sounds && held_) {
                alSourcePlay(source_);
                held_ = false;
            } else if (!sounds && !held_) {
                alSourcePause(source_);
                held_ = true;
            }
        }
        for (OneShot& shot : oneShots_) {
            ALint state = AL_STOPPED;
            alGetSourcei(shot.source, AL_SOURCE_STATE, &state);
            if (sounds && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(shot.source);
            if (!sounds && state == AL_PLAYING) alSourcePause(shot.source);
        }
    }

    std::shared_ptr<OpenALDevice> device_;
    ALuint source_ = 0;
    std::shared_ptr<ClipBuffer> buffer_;
    std::vector<OneShot> oneShots_;
    std::unique_ptr<AudioStream> stream_;
    ALuint streamBuffers_[STREAM_BUFFERS] = {};
    std::vector<int16_t> chunk_;
    bool streamEnded_ = false;
    // The filtered path: the source's chain, the feed running it, and buffers waiting for a piece.
    static constexpr int FEED_WAIT_MS = 500;
    std::shared_ptr<AudioFilterChain> filter_;
    std::unique_ptr<AudioFilterFeed> feed_;
    std::vector<ALuint> spare_;
    AudioVoiceSettings settings_;
    bool started_ = false;
    bool held_ = true;
};

namespace {

std::shared_ptr<OpenALDevice> MakeContext(ALCdevice* device, const ALCint* attributes, std::string& error) {
    auto shared = std::make_shared<OpenALDevice>();
    shared->device = device;
    shared->context = alcCreateContext(device, attributes);
    if (!shared->context || !alcMakeContextCurrent(shared->context)) {
        error = "no sound context could be made on it";
        return nullptr;
    }
    // Distances as the scene measures them: full volume within one unit, then falling off with distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return shared;
}

}  // namespace

OpenALAudio::OpenALAudio(std::shared_ptr<OpenALDevice> device, std::string name, bool loopback, int sampleRate)
    : device_(std::move(device)), deviceName_(std::move(name)), loopback_(loopback), sampleRate_(sampleRate) {}

OpenALAudio::~OpenALAudio() = default;

std::unique_ptr<OpenALAudio> OpenALAudio::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Logger::Warning("No sound device could be opened; the game runs silent.");
        return nullptr;
    }
    std::string error;
    auto shared = MakeContext(device, nullptr, error);
    if (!shared) {
        alcCloseDevice(device);
        Logger::Warning("The sound device opened but " + error + "; the game runs silent.");
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    if (!name) name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    return std::unique_ptr<OpenALAudio>(new OpenALAudio(std::move(shared), name ? name : "", false, rate));
}

std::unique_ptr<OpenALAudio> OpenALAudio::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Logger::Warning("The sound library has no loopback device; sound is not mixed.");
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSu"
                                                                                                   "pportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open && supported && render ? open(nullptr) : nullptr;
    if (!device || !supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        if (device) alcCloseDevice(device);
        Logger::Warning("No loopback sound device mixes stereo float samples at " + std::to_string(sampleRate) +
                        " Hz; sound is not mixed.");
        return nullptr;
    }
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    std::string error;
    auto shared = MakeContext(device, attributes, error);
    if (!shared) {
        alcCloseDevice(device);
        Logger::Warning("The loopback sound device opened but " + error + ".");
        return nullptr;
    }
    shared->renderSamples = render;
    return std::unique_ptr<OpenALAudio>(new OpenALAudio(std::move(shared), "loopback", true, sampleRate));
}

std::unique_ptr<AudioVoice> OpenALAudio::CreateVoice() { return std::make_unique<OpenALVoice>(device_); }

int OpenALAudio::VoiceCount() const { return static_cast<int>(device_->voices.size()); }

int OpenALAudio::BufferCount() const { return device_->buffers; }

void OpenALAudio::AfterFrame(float) {
    ContextScope scope(*device_);
    Vector3 forward = Vector3::Forward();
    Vector3 up = Vector3::Up();
    if (AudioListener* listener = AudioListener::Active())
        if (const Transform* transform = listener->GetTransform()) {
            device_->listener = transform->Position();
            const Quaternion rotation = transform->Rotation();
            forward = rotation * Vector3::Forward();
            up = rotation * Vector3::Up();
        }
    ALfloat position[3];
    ALfloat orientation[6];
    ToAL(device_->listener, position);
    ToAL(forward, orientation);
    ToAL(up, orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
    for (OpenALVoice* voice : device_->voices) voice->Update();
}

void OpenALAudio::FrameEnd() {
    if (loopback_) {
        const double frames = Time::UnscaledDeltaTime() * sampleRate_ + mixRemainder_;
        const int whole = static_cast<int>(std::floor(frames));
        mixRemainder_ = frames - whole;
        Mix(whole);
    }
}

const std::vector<float>& OpenALAudio::Mix(int frames) {
    lastMix_.assign(static_cast<size_t>(std::max(0, frames)) * 2, 0.0f);
    if (loopback_ && frames > 0) {
        ContextScope scope(*device_);
        device_->renderSamples(device_->device, lastMix_.data(), frames);
    }
    return lastMix_;
}

}  // namespace engine
