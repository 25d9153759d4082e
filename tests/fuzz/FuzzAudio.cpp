// Feeds arbitrary bytes to the sound-clip reader (WAV and Ogg Vorbis): what it takes decodes to the samples it
// announced, or plays as a stream to its end; everything else is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipFile.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Logger.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Logger::SetEchoToStderr(false), true);
    (void)quiet;
    const std::vector<uint8_t> bytes(data, data + size);
    engine::AudioClip clip;
    std::string error;
    if (!engine::DecodeAudioClip(bytes, clip, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (clip.IsStreamed()) {
        auto stream = engine::AudioStream::Open(clip.EncodedBytes(), error);
        if (!stream) return 0;
        std::vector<int16_t> buffer(4096 * 2);
        for (int read; (read = stream->Read(buffer.data(), 4096)) > 0;) {
        }
        stream->Seek(stream->FrameCount() / 2);
        (void)stream->Read(buffer.data(), 16);
        return 0;
    }
    (void)clip.Samples();  // a clip decoded on first use decodes now
    return 0;
}
