#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct OpenALDevice;

// The audio backend over OpenAL Soft. Each source's voice is one device source (plus one per sounding one-shot),
// made when the source first sounds; each clip's samples go to one device buffer, made when the clip first plays
// and freed with the clip. A streamed clip is queued to its voice a piece at a time instead. After the frame's
// after-frame calls the listener's position and orientation reach the device, and every voice is placed between the
// listener (spatial blend 0: flat) and its object (1: placed in the scene).
//
// A loopback backend has no output: it mixes exactly the frame's length of sound at the end of each frame (on the
// virtual clock in tests) and keeps the samples for inspection.
class OpenALAudio : public AudioBackend {
public:
    // The default output device. Null, with one log line saying why, when no device opens.
    static std::unique_ptr<OpenALAudio> Open();
    // A loopback device mixing stereo float samples at `sampleRate`; null (one log line) when unavailable.
    static std::unique_ptr<OpenALAudio> OpenLoopback(int sampleRate = 44100);
    ~OpenALAudio() override;

    std::unique_ptr<AudioVoice> CreateVoice() override;
    void AfterFrame(float deltaTime) override;
    void FrameEnd() override;

    const std::string& DeviceName() const { return deviceName_; }
    bool IsLoopback() const { return loopback_; }
    int SampleRate() const { return sampleRate_; }
    // Voices alive and clip buffers held on the device.
    int VoiceCount() const;
    int BufferCount() const;
    // Loopback: the stereo frames (left, right interleaved) mixed at the end of the last frame.
    const std::vector<float>& LastMix() const { return lastMix_; }
    // Loopback: mixes `frames` more stereo frames now, outside the frame loop.
    const std::vector<float>& Mix(int frames);

private:
    OpenALAudio(std::shared_ptr<OpenALDevice> device, std::string name, bool loopback, int sampleRate);

    std::shared_ptr<OpenALDevice> device_;
    std::string deviceName_;
    bool loopback_ = false;
    int sampleRate_ = 0;
    double mixRemainder_ = 0.0;  // fractions of a sample frame carried to the next frame
    std::vector<float> lastMix_;
};

}  // namespace engine
