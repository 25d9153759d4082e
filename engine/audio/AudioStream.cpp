/*
 * Decodes Ogg Vorbis held in memory through vorbisfile, whose callbacks read, seek and tell within
 * a byte vector as if it were a file. Open builds the stream, checks its format and length, and
 * hands it out only when every check passes. Read and Seek then move one shared decoding position,
 * so a Read continues where the last call left off.
 */
#include "engine/audio/AudioStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine {

struct AudioStream::Decoder {
    OggVorbis_File file{};
    const std::vector<uint8_t>* bytes = nullptr;
    size_t at = 0;
    bool open = false;
    ~Decoder() {
        // Only a file that vorbisfile opened may be cleared; after a failed open it has already
        // released its own state.
        if (open) ov_clear(&file);
    }
};

namespace {

size_t ReadBytes(void* out, size_t size, size_t count, void* user) {
    auto* d = static_cast<AudioStream::Decoder*>(user);
    if (size == 0) return 0;
    const size_t left = d->bytes->size() - d->at;
    // Only whole items are copied: with 10 bytes left and a size of 4, a count of 5 gives 2 items
    // and moves 8 bytes.
    const size_t n = std::min(count, left / size);
    std::memcpy(out, d->bytes->data() + d->at, n * size);
    d->at += n * size;
    return n;
}

int SeekBytes(void* user, ogg_int64_t offset, int whence) {
    auto* d = static_cast<AudioStream::Decoder*>(user);
    const ogg_int64_t size = static_cast<ogg_int64_t>(d->bytes->size());
    const ogg_int64_t base = whence == SEEK_CUR ? static_cast<ogg_int64_t>(d->at) : whence == SEEK_END ? size : 0;
    const ogg_int64_t to = base + offset;
    // Landing exactly on the size is allowed, since vorbisfile seeks to the end to find the
    // length.
    if (to < 0 || to > size) return -1;
    d->at = static_cast<size_t>(to);
    return 0;
}

long TellBytes(void* user) { return static_cast<long>(static_cast<AudioStream::Decoder*>(user)->at); }

}  // namespace

// Defined here because unique_ptr needs the complete Decoder to delete it.
AudioStream::~AudioStream() = default;

bool AudioStream::LooksLikeOgg(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::unique_ptr<AudioStream> AudioStream::Open(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string& error) {
    std::unique_ptr<AudioStream> stream(new AudioStream());
    stream->bytes_ = std::move(bytes);
    stream->decoder_ = std::make_unique<Decoder>();
    Decoder& d = *stream->decoder_;
    d.bytes = stream->bytes_.get();
    // No close callback: the bytes belong to bytes_, which is declared before decoder_ and so
    // outlives it.
    const ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
    if (ov_open_callbacks(&d, &d.file, nullptr, 0, callbacks) != 0) {
        error = "not a readable Ogg Vorbis stream";
        return nullptr;
    }
    d.open = true;
    const vorbis_info* info = ov_info(&d.file, -1);
    const ogg_int64_t frames = ov_pcm_total(&d.file, -1);
    if (!info || info->channels < 1 || info->channels > 2) {
        error = "the stream has " + std::to_string(info ? info->channels : 0) + " channels; mono or stereo is played";
    } else if (frames <= 0) {
        // A stream cut short has no final position, so its length cannot be known.
        error = frames == 0 ? "the stream holds no samples" : "the stream's length cannot be read (cut short?)";
    } else if (info->rate < 1 || info->rate > 384000) {
        error = "unsupported sample rate " + std::to_string(info->rate);
    } else {
        stream->channels_ = info->channels;
        stream->frequency_ = static_cast<int>(info->rate);
        stream->frames_ = frames;
        return stream;
    }
    return nullptr;
}

bool AudioStream::Seek(int64_t frame) {
    return ov_pcm_seek(&decoder_->file, std::clamp<int64_t>(frame, 0, frames_)) == 0;
}

int AudioStream::Read(int16_t* out, int frames) {
    int done = 0;
    while (done < frames) {
        int section = 0;
        // In bytes, two per sample: 100 stereo frames still to read ask for 400.
        const int wanted = (frames - done) * channels_ * 2;
        // One call may return less than asked, hence the loop. The arguments 0, 2, 1 mean
        // little-endian, 16-bit, signed.
        long got = ov_read(&decoder_->file, reinterpret_cast<char*>(out + done * channels_), wanted, 0, 2, 1, &section);
        if (got < 0) return -1;  // a gap or a damaged packet
        if (got == 0) break;
        // A chained stream that changes its format part-way is not one clip.
        const vorbis_info* info = ov_info(&decoder_->file, section);
        // Frames already written by this call are not reported when it fails here.
        if (!info || info->channels != channels_ || info->rate != frequency_) return -1;
        done += static_cast<int>(got / (2 * channels_));
    }
    return done;
}

}  // namespace engine
