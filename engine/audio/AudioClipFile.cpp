#include "engine/audio/AudioClipFile.h"

#include <ogg/ogg.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Logger.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

// The decoder reads straight from the bytes in memory, so clips from bundles and files decode the same way.
struct MemoryStream {
    const std::vector<uint8_t>* bytes;
    sf_count_t at = 0;
};

sf_count_t StreamLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryStream*>(user)->bytes->size()); }

sf_count_t StreamSeek(sf_count_t offset, int whence, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    const sf_count_t size = static_cast<sf_count_t>(s->bytes->size());
    sf_count_t base = whence == SEEK_CUR ? s->at : whence == SEEK_END ? size : 0;
    s->at = std::clamp<sf_count_t>(base + offset, 0, size);
    return s->at;
}

sf_count_t StreamRead(void* out, sf_count_t count, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    const sf_count_t size = static_cast<sf_count_t>(s->bytes->size());
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - s->at);
    if (n > 0) std::memcpy(out, s->bytes->data() + s->at, static_cast<size_t>(n));
    s->at += n;
    return n;
}

sf_count_t StreamWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t StreamTell(void* user) { return static_cast<MemoryStream*>(user)->at; }

// A clip longer than this is refused rather than filling the memory (an hour of stereo at 48 kHz).
constexpr sf_count_t MAX_FRAMES = sf_count_t(48000) * 3600;
// Ogg Vorbis clips longer than this (music) are decoded while they play instead of being held as samples.
constexpr double STREAM_SECONDS = 10.0;

// Every page of the stream is there and whole, checked by the container's own checksums, so a damaged or cut file
// is found when it is loaded rather than when it first plays, without decoding it. A clip is one logical stream:
// the reference decoder keeps part of what it read when it gives up on a chained or interleaved file part-way, so
// such files (and damaged ones) are refused here, before it reads them.
bool CheckOggPages(const std::vector<uint8_t>& bytes, std::string& error) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    bool ok = buffer != nullptr;
    if (ok) {
        std::memcpy(buffer, bytes.data(), bytes.size());
        ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
        ogg_page page;
        bool first = true;
        int serial = 0;
        for (int got; ok && (got = ogg_sync_pageout(&sync, &page)) != 0; first = false) {
            if (got < 0) {
                error = "the sample data is corrupt";
                ok = false;
            } else if (first ? !ogg_page_bos(&page) : (ogg_page_bos(&page) || ogg_page_serialno(&page) != serial)) {
                error = "the file holds more than one stream";
                ok = false;
            }
            if (ok && first) serial = ogg_page_serialno(&page);
        }
        // What is left over is a page that breaks off.
        if (ok && sync.fill != sync.returned) {
            error = "the sample data is truncated";
            ok = false;
        }
    } else {
        error = "the clip is too large";
    }
    ogg_sync_clear(&sync);
    return ok;
}

// Ogg Vorbis through the reference decoder. Only the headers are read here: the length comes from the stream's
// last page and the pages are checked whole; the samples are decoded when first used (short clips) or while the
// clip plays (music).
bool DecodeOgg(const std::vector<uint8_t>& bytes, AudioClip& clip, std::string& error) {
    if (!CheckOggPages(bytes, error)) return false;
    auto shared = std::make_shared<const std::vector<uint8_t>>(bytes);
    std::unique_ptr<AudioStream> stream = AudioStream::Open(shared, error);
    if (!stream) return false;
    if (stream->FrameCount() > MAX_FRAMES) {
        error = "the clip is too long";
        return false;
    }
    const bool streamed = stream->FrameCount() > static_cast<int64_t>(STREAM_SECONDS * stream->Frequency());
    if (streamed) clip.SetStream(shared, stream->Channels(), stream->Frequency(), stream->FrameCount());
    else clip.SetEncoded(shared, stream->Channels(), stream->Frequency(), stream->FrameCount());
    return true;
}

}  // namespace

bool DecodeAudioClip(const std::vector<uint8_t>& bytes, AudioClip& clip, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    if (AudioStream::LooksLikeOgg(bytes)) return DecodeOgg(bytes, clip, error);
    SF_VIRTUAL_IO io{StreamLength, StreamSeek, StreamRead, StreamWrite, StreamTell};
    MemoryStream stream{&bytes};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &stream);
    if (!file) {
        error = std::string("not a readable WAV or Ogg Vorbis file (") + sf_strerror(nullptr) + ")";
        return false;
    }
    const int major = info.format & SF_FORMAT_TYPEMASK;
    bool ok = false;
    if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) {
        error = "only WAV and Ogg Vorbis clips are played";
    } else if (info.channels < 1 || info.channels > 2) {
        error = "the clip has " + std::to_string(info.channels) + " channels; mono or stereo is played";
    } else if (info.frames <= 0 || info.frames > MAX_FRAMES) {
        error = info.frames <= 0 ? "the clip holds no samples" : "the clip is too long";
    } else {
        std::vector<int16_t> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        sf_count_t got = sf_readf_short(file, samples.data(), info.frames);
        // A stream that breaks off early or reports a decoding error is corrupt: playing half of it would hide
        // the fault.
        if (got != info.frames || sf_error(file) != SF_ERR_NO_ERROR) {
            error = "the sample data is truncated or corrupt";
        } else if (!clip.SetSamples(std::move(samples), info.channels, info.samplerate)) {
            error = "unsupported sample rate " + std::to_string(info.samplerate);
        } else {
            ok = true;
        }
    }
    sf_close(file);
    return ok;
}

bool DecodeOggSamples(const std::shared_ptr<const std::vector<uint8_t>>& bytes, int channels, int64_t frames,
                      std::vector<int16_t>& out, std::string& error) {
    std::unique_ptr<AudioStream> stream = AudioStream::Open(bytes, error);
    if (!stream) return false;
    if (stream->Channels() != channels || stream->FrameCount() != frames) {
        error = "the stream changed since it was read";
        return false;
    }
    std::vector<int16_t> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    int64_t total = 0;
    while (total < frames) {
        const int want = static_cast<int>(std::min<int64_t>(65536, frames - total));
        const int got = stream->Read(samples.data() + total * channels, want);
        if (got < 0) {
            error = "the sample data is corrupt";
            return false;
        }
        if (got == 0) break;
        total += got;
    }
    if (total != frames) {
        error = "the sample data is truncated";
        return false;
    }
    out = std::move(samples);
    return true;
}

bool LoadAudioClipFile(const std::filesystem::path& file, AudioClip& clip) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(file, bytes)) {
        error = "cannot be read";
    } else if (DecodeAudioClip(bytes, clip, error)) {
        clip.name = file.stem().string();
        return true;
    }
    Logger::Error("Audio clip " + file.generic_string() + ": " + error + "; it stays silent.");
    return false;
}

}  // namespace engine
