#include "engine/video/FfmpegVideoDecoder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Logger.h"
#include "engine/net/Url.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/video/FfmpegLibraries.h"
#include "engine/video/NullVideoDecoder.h"
#include "engine/video/VideoClip.h"

namespace engine {
namespace {

constexpr int MAX_SIDE = 8192;
constexpr int SOUND_RATE = 44100;
// The longest sound track decoded at open; longer ones are cut with a warning.
constexpr double MAX_SOUND_SECONDS = 600.0;
constexpr size_t MAX_FILE_BYTES = size_t(512) << 20;
constexpr int IO_BUFFER = 64 * 1024;
// Streams from the network: only these protocols and containers are opened (no playlists, no local files), a read
// that stalls this long ends the stream, and at most this many decoded pictures wait for the player.
constexpr const char* NETWORK_PROTOCOLS = "http,https,tcp,tls";
constexpr const char* NETWORK_FORMATS = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi,mpegts";
constexpr const char* NETWORK_READ_TIMEOUT_US = "15000000";
constexpr size_t NETWORK_QUEUE = 6;
// The largest picture a stream may have (3840 x 2160): each queued picture is held as RGBA, so an outside server
// cannot make the queue take gigabytes.
constexpr int64_t NETWORK_MAX_PIXELS = int64_t(3840) * 2160;

// The opened libraries' functions: set by every way in (Open, Probe, Verify) once FfmpegLibraries::Get has them,
// before any other call here, and never set back to none (a set of functions, once found, stays good).
std::atomic<const FfmpegFunctions*> g_ffmpegFunctions{nullptr};

const FfmpegFunctions& Ff() { return *g_ffmpegFunctions.load(std::memory_order_acquire); }

// Whether FFmpeg's libraries are open, opening them if not; `error` says why not.
bool UseFfmpegLibraries(std::string& error) {
    const FfmpegFunctions* functions = FfmpegLibraries::Get(&error);
    if (!functions) return false;
    g_ffmpegFunctions.store(functions, std::memory_order_release);
    Ff().av_log_set_level(AV_LOG_QUIET);
    return true;
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Ff().av_strerror(code, text, sizeof text);
    return text;
}

// Reads the container from bytes in memory.
struct MemoryReader {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    int64_t position = 0;

    static int Read(void* opaque, uint8_t* buffer, int size) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const int64_t left = static_cast<int64_t>(self->bytes->size()) - self->position;
        if (left <= 0) return AVERROR_EOF;
        const int n = static_cast<int>(std::min<int64_t>(left, size));
        std::memcpy(buffer, self->bytes->data() + self->position, n);
        self->position += n;
        return n;
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const int64_t size = static_cast<int64_t>(self->bytes->size());
        if (whence & AVSEEK_SIZE) return size;
        int64_t target = 0;
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET: target = offset; break;
            case SEEK_CUR: target = self->position + offset; break;
            case SEEK_END: target = size + offset; break;
            default: return -1;
        }
        if (target < 0 || target > size) return -1;
        self->position = target;
        return target;
    }
};

// The bytes of a stream from the network, fetched once by a thread of its own with FFmpeg's own network reading
// (restricted as NETWORK_* says) and kept, so the pictures and the sound track, each read by a reader of its own,
// and every start over (a loop, a rewind) read the one fetch. A reader ahead of what has come waits for it.
class StreamDownload {
public:
    explicit StreamDownload(const std::string& url) : thread_([this, url] { Run(url); }) {}
    ~StreamDownload() {
        Stop();
        thread_.join();
    }
    // Ends the fetch and every read, waiting or to come.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        grew_.notify_all();
    }
    StreamDownload(const StreamDownload&) = delete;
    StreamDownload& operator=(const StreamDownload&) = delete;

    // Up to `size` bytes at `position` into `buffer`, waiting for them: how many, AVERROR_EOF past the end, or an
    // error when the fetch broke there or the download is being closed.
    int Read(int64_t position, uint8_t* buffer, int size) {
        std::unique_lock lock(mutex_);
        grew_.wait(lock, [&] { return stopping_ || done_ || static_cast<int64_t>(bytes_.size()) > position; });
        if (stopping_) return AVERROR_EXIT;
        const int64_t have = static_cast<int64_t>(bytes_.size()) - position;
        if (have <= 0) return failed_ ? AVERROR(EIO) : AVERROR_EOF;
        const int n = static_cast<int>(std::min<int64_t>(have, size));
        std::memcpy(buffer, bytes_.data() + position, static_cast<size_t>(n));
        return n;
    }
    // The stream's length: as fetched once it has all come, as announced before; -1 while it is not known.
    int64_t Size() {
        std::lock_guard lock(mutex_);
        if (done_ && !failed_) return static_cast<int64_t>(bytes_.size());
        return announced_;
    }
    // Why the fetch failed; empty while it has not.
    std::string Error() {
        std::lock_guard lock(mutex_);
        return error_;
    }
    bool Stopping() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }

private:
    static int Interrupt(void* self) { return static_cast<StreamDownload*>(self)->Stopping() ? 1 : 0; }

    void Finish(std::string error) {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
            failed_ = !error.empty();
            error_ = std::move(error);
        }
        grew_.notify_all();
    }

    void Run(const std::string& url) {
        AVDictionary* options = nullptr;
        Ff().av_dict_set(&options, "protocol_whitelist", NETWORK_PROTOCOLS, 0);
        Ff().av_dict_set(&options, "rw_timeout", NETWORK_READ_TIMEOUT_US, 0);
        Ff().av_dict_set(&options, "reconnect", "0", 0);
        const AVIOInterruptCB interrupt{&StreamDownload::Interrupt, this};
        AVIOContext* io = nullptr;
        int r = Ff().avio_open2(&io, url.c_str(), AVIO_FLAG_READ, &interrupt, &options);
        Ff().av_dict_free(&options);
        if (r < 0) {
            Finish("the stream cannot be opened (" + AvError(r) + ")");
            return;
        }
        const int64_t announced = Ff().avio_size(io);
        {
            std::lock_guard lock(mutex_);
            announced_ = announced > 0 ? announced : -1;
        }
        std::vector<uint8_t> chunk(IO_BUFFER);
        std::string error;
        while (error.empty()) {
            r = Ff().avio_read(io, chunk.data(), static_cast<int>(chunk.size()));
            if (r == AVERROR_EOF || r == 0) break;
            if (r < 0) {
                error = Stopping() ? "the stream was closed" : "the stream broke off (" + AvError(r) + ")";
                break;
            }
            {
                std::lock_guard lock(mutex_);
                if (bytes_.size() + static_cast<size_t>(r) > MAX_FILE_BYTES) error = "the stream is too large to play";
                else bytes_.insert(bytes_.end(), chunk.begin(), chunk.begin() + r);
            }
            grew_.notify_all();
        }
        Ff().avio_closep(&io);
        Finish(std::move(error));
    }

    std::mutex mutex_;
    std::condition_variable grew_;
    // Under the mutex:
    std::vector<uint8_t> bytes_;
    int64_t announced_ = -1;
    bool done_ = false;
    bool failed_ = false;
    bool stopping_ = false;
    std::string error_;
    std::thread thread_;  // last: it starts once the rest is made
};

// Reads a download from a position of its own.
struct StreamDownloadReader {
    std::shared_ptr<StreamDownload> download;
    int64_t position = 0;

    static int Read(void* opaque, uint8_t* buffer, int size) {
        auto* self = static_cast<StreamDownloadReader*>(opaque);
        const int n = self->download->Read(self->position, buffer, size);
        if (n > 0) self->position += n;
        return n;
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<StreamDownloadReader*>(opaque);
        const int64_t size = self->download->Size();
        if (whence & AVSEEK_SIZE) return size >= 0 ? size : AVERROR(ENOSYS);
        int64_t target = 0;
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET: target = offset; break;
            case SEEK_CUR: target = self->position + offset; break;
            case SEEK_END:
                if (size < 0) return AVERROR(ENOSYS);
                target = size + offset;
                break;
            default: return -1;
        }
        if (target < 0 || (size >= 0 && target > size)) return -1;
        self->position = target;
        return target;
    }
};

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<size_t>(size) > MAX_FILE_BYTES) {
        error = path + " is too large to play";
        return false;
    }
    out.resize(static_cast<size_t>(size));
    file.seekg(0);
    if (size > 0 && !file.read(reinterpret_cast<char*>(out.data()), size)) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

// A converter of decoded frames of one size and format to RGBA pixels.
struct Scaler {
    Scaler(SwsContext* context_, int width_, int height_, int format_)
        : context(context_), width(width_), height(height_), format(format_) {}
    ~Scaler() { Ff().sws_freeContext(context); }
    Scaler(const Scaler&) = delete;
    Scaler& operator=(const Scaler&) = delete;

    // Writes the frame into width x height pixels, bottom row first.
    void Convert(const AVFrame* frame, std::vector<Color32>& pixels) const {
        if (pixels.size() != static_cast<size_t>(width) * height) return;
        // Start at the last row with a negative stride.
        uint8_t* base = reinterpret_cast<uint8_t*>(pixels.data());
        uint8_t* dst[4] = {base + static_cast<size_t>(height - 1) * width * 4, nullptr, nullptr, nullptr};
        int stride[4] = {-width * 4, 0, 0, 0};
        Ff().sws_scale(context, frame->data, frame->linesize, 0, height, dst, stride);
    }

    SwsContext* context;
    int width, height, format;
};

}  // namespace

struct FfmpegVideoDecoder::Source : VideoClip::OpenedSource {
    MemoryReader reader;
    StreamDownloadReader downloadReader;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    std::shared_ptr<const Scaler> scaler;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;  // the frame being read
    AVFrame* pending = nullptr;  // decoded, not yet due
    AVFrame* current = nullptr;  // the latest due frame, not yet converted
    int videoStream = -1;
    int audioStream = -1;
    double timeBase = 0.0;
    double startTime = 0.0;
    double frameLength = 1.0 / 30.0;
    double length = 0.0;
    bool havePending = false;
    bool haveCurrent = false;
    bool shownAny = false;
    double shownTime = 0.0;
    double lastDecodedTime = -1.0;
    bool flushed = false;  // the decoder was told the stream ended
    bool ended = false;    // and gave every frame it had
    VideoInfo probed;      // what OpenVideo read

    ~Source() override {
        Ff().av_frame_free(&decoded);
        Ff().av_frame_free(&pending);
        Ff().av_frame_free(&current);
        Ff().av_packet_free(&packet);
        Ff().avcodec_free_context(&video);
        Ff().avcodec_free_context(&audio);
        Ff().avformat_close_input(&format);
        if (io) Ff().av_freep(&io->buffer);
        Ff().avio_context_free(&io);
    }

    bool OpenContainer(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string& error) {
        reader.bytes = std::move(bytes);
        auto* buffer = static_cast<uint8_t*>(Ff().av_malloc(IO_BUFFER));
        io = Ff().avio_alloc_context(buffer, IO_BUFFER, 0, &reader, &MemoryReader::Read, nullptr, &MemoryReader::Seek);
        format = Ff().avformat_alloc_context();
        if (!buffer || !io || !format) {
            if (!io) Ff().av_free(buffer);
            error = "out of memory";
            return false;
        }
        format->pb = io;
        int r = Ff().avformat_open_input(&format, nullptr, nullptr, nullptr);
        if (r < 0) {
            format = nullptr;  // freed by the failed open
            error = "not a video file (" + AvError(r) + ")";
            return false;
        }
        if ((r = Ff().avformat_find_stream_info(format, nullptr)) < 0) {
            error = "the streams cannot be read (" + AvError(r) + ")";
            return false;
        }
        return true;
    }

    // Opens a stream fetched from the network from its start, with only the NETWORK_FORMATS containers.
    bool OpenDownload(std::shared_ptr<StreamDownload> download, std::string& error) {
        downloadReader.download = std::move(download);
        auto* buffer = static_cast<uint8_t*>(Ff().av_malloc(IO_BUFFER));
        io = Ff().avio_alloc_context(buffer, IO_BUFFER, 0, &downloadReader, &StreamDownloadReader::Read, nullptr,
                                     &StreamDownloadReader::Seek);
        format = Ff().avformat_alloc_context();
        if (!buffer || !io || !format) {
            if (!io) Ff().av_free(buffer);
            error = "out of memory";
            return false;
        }
        format->pb = io;
        format->format_whitelist = Ff().av_strdup(NETWORK_FORMATS);
        int r = Ff().avformat_open_input(&format, nullptr, nullptr, nullptr);
        if (r < 0) {
            format = nullptr;  // freed by the failed open
            const std::string why = downloadReader.download->Error();
            error = !why.empty() ? why : "the stream cannot be opened (" + AvError(r) + ")";
            return false;
        }
        if ((r = Ff().avformat_find_stream_info(format, nullptr)) < 0) {
            error = "the streams cannot be read (" + AvError(r) + ")";
            return false;
        }
        return true;
    }

    static AVCodecContext* OpenCodec(AVStream* stream, std::string& error) {
        const AVCodec* codec = Ff().avcodec_find_decoder(stream->codecpar->codec_id);
        if (!codec) {
            error = std::string("no decoder for ") + Ff().avcodec_get_name(stream->codecpar->codec_id);
            return nullptr;
        }
        AVCodecContext* context = Ff().avcodec_alloc_context3(codec);
        int r = context ? Ff().avcodec_parameters_to_context(context, stream->codecpar) : AVERROR(ENOMEM);
        if (r >= 0) {
            context->thread_count = 1;  // decoding runs on the main thread inside the frame
            r = Ff().avcodec_open2(context, codec, nullptr);
        }
        if (r < 0) {
            error = std::string("the ") + codec->name + " decoder cannot open (" + AvError(r) + ")";
            Ff().avcodec_free_context(&context);
        }
        return context;
    }

    bool OpenVideo(VideoInfo& info, std::string& error) {
        videoStream = Ff().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (videoStream < 0) {
            error = "the file holds no video stream";
            return false;
        }
        AVStream* stream = format->streams[videoStream];
        const int w = stream->codecpar->width, h = stream->codecpar->height;
        if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) {
            error = "the picture size " + std::to_string(w) + " x " + std::to_string(h) + " is not playable";
            return false;
        }
        if (!(video = OpenCodec(stream, error))) return false;
        timeBase = av_q2d(stream->time_base);
        startTime = stream->start_time != AV_NOPTS_VALUE ? stream->start_time * timeBase : 0.0;
        const AVRational rate = Ff().av_guess_frame_rate(format, stream, nullptr);
        const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
        frameLength = 1.0 / (fps > 0.0 && fps < 1000.0 ? fps : 30.0);
        if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
            length = static_cast<double>(format->duration) / AV_TIME_BASE;
        else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) length = stream->duration * timeBase;
        if (!std::isfinite(length) || length <= 0.0) {
            error = "the file does not say how long it is";
            return false;
        }
        packet = Ff().av_packet_alloc();
        decoded = Ff().av_frame_alloc();
        pending = Ff().av_frame_alloc();
        current = Ff().av_frame_alloc();
        if (!packet || !decoded || !pending || !current) {
            error = "out of memory";
            return false;
        }
        info.length = length;
        info.frameRate = 1.0 / frameLength;
        info.width = w;
        info.height = h;
        probed = info;
        return true;
    }

    double FrameTime(const AVFrame* frame) const {
        const int64_t ts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
        return ts == AV_NOPTS_VALUE ? lastDecodedTime + frameLength : ts * timeBase - startTime;
    }

    // The next picture into `pending`: 1, 0 at the end of the stream, -1 (with `error`) when it broke.
    int DecodeNext(std::string& error) {
        while (true) {
            int r = Ff().avcodec_receive_frame(video, decoded);
            if (r == 0) {
                Ff().av_frame_unref(pending);
                Ff().av_frame_move_ref(pending, decoded);
                lastDecodedTime = FrameTime(pending);
                havePending = true;
                return 1;
            }
            if (r == AVERROR_EOF) {
                ended = true;
                return 0;
            }
            if (r != AVERROR(EAGAIN)) {
                error = "the picture stream is broken (" + AvError(r) + ")";
                return -1;
            }
            if (flushed) {
                ended = true;
                return 0;
            }
            r = Ff().av_read_frame(format, packet);
            if (r < 0) {
                // The end, or bytes that end in the middle of a packet: either way no more pictures come.
                Ff().avcodec_send_packet(video, nullptr);
                flushed = true;
                continue;
            }
            if (packet->stream_index == videoStream) {
                r = Ff().avcodec_send_packet(video, packet);
                if (r < 0 && r != AVERROR(EAGAIN) && r != AVERROR_INVALIDDATA) {
                    Ff().av_packet_unref(packet);
                    error = "the picture stream is broken (" + AvError(r) + ")";
                    return -1;
                }
            }
            Ff().av_packet_unref(packet);
        }
    }

    bool Seek(double seconds) {
        AVStream* stream = format->streams[videoStream];
        const int64_t ts = static_cast<int64_t>((std::max(0.0, seconds) + startTime) / timeBase);
        if (Ff().av_seek_frame(format, videoStream, ts, AVSEEK_FLAG_BACKWARD) < 0 &&
            Ff().avformat_seek_file(format, videoStream, INT64_MIN,
                                    stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0, ts, 0) < 0)
            return false;
        Ff().avcodec_flush_buffers(video);
        havePending = haveCurrent = shownAny = flushed = ended = false;
        lastDecodedTime = -1.0;
        return true;
    }

    // The picture due at `seconds` into `current`; false (with `error`) when the stream broke.
    bool Advance(double seconds, bool& changed, std::string& error) {
        const double due = seconds + frameLength * 0.5;
        // Back in time, or far ahead: start again from the nearest key frame before the position.
        if ((shownAny && seconds + 1e-6 < shownTime) || (shownAny && seconds > shownTime + 2.0)) Seek(seconds);
        while (true) {
            if (!havePending) {
                if (ended) break;
                const int r = DecodeNext(error);
                if (r < 0) return false;
                if (r == 0) break;
            }
            if (shownAny && FrameTime(pending) > due) break;
            Ff().av_frame_unref(current);
            Ff().av_frame_move_ref(current, pending);
            havePending = false;
            haveCurrent = true;
            shownAny = true;
            shownTime = FrameTime(current);
            changed = true;
        }
        if (ended && !shownAny) {
            error = "the file holds no picture";
            return false;
        }
        if (ended && seconds >= length - frameLength && BreaksOff(shownTime, error)) return false;
        return true;
    }

    // Pictures that stop well short of the stated length mean the file was cut off.
    bool BreaksOff(double lastPictureTime, std::string& error) const {
        if (lastPictureTime >= length - std::max(0.5, 3 * frameLength)) return false;
        error =
            "the picture stream breaks off at " + std::to_string(lastPictureTime) + " s of " + std::to_string(length);
        return true;
    }

    // Decodes every picture from the start; false (with `error`) when one does not decode, there is none, or they
    // stop short of the stated length.
    bool DecodeAll(std::string& error) {
        double last = -1.0;
        int r;
        while ((r = DecodeNext(error)) > 0) {
            last = FrameTime(pending);
            havePending = false;
        }
        if (r < 0) return false;
        if (last < 0.0) {
            error = "the file holds no picture";
            return false;
        }
        return !BreaksOff(last, error);
    }

    // The converter to RGBA for frames of this one's size and format, made anew when they change: a texture may
    // still hold the last one for a frame it has not converted yet.
    bool ScalerFor(const AVFrame* frame, int& w, int& h, std::string& error) {
        w = video->width;
        h = video->height;
        if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE || frame->format < 0) {
            error = "a picture has no usable size";
            return false;
        }
        if (scaler && scaler->width == w && scaler->height == h && scaler->format == frame->format) return true;
        SwsContext* context = Ff().sws_getContext(w, h, static_cast<AVPixelFormat>(frame->format), w, h,
                                                  AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!context) {
            error = "a picture cannot be converted";
            return false;
        }
        scaler = std::make_shared<Scaler>(context, w, h, frame->format);
        return true;
    }

    // A decoded frame as pixels, bottom row first, as textures keep them.
    bool ToPixels(const AVFrame* frame, std::vector<Color32>& pixels, int& w, int& h, std::string& error) {
        if (!ScalerFor(frame, w, h, error)) return false;
        pixels.resize(static_cast<size_t>(w) * h);
        scaler->Convert(frame, pixels);
        return true;
    }

    // The current frame becomes the picture, converted on the picture's first use (an upload, a read): a film
    // nothing draws, as in a headless run, costs only its decoding. The picture keeps its own reference to the
    // frame and the converter, so it may outlive this source.
    bool Convert(Texture2D& picture, std::string& error) {
        int w = 0, h = 0;
        if (!ScalerFor(current, w, h, error)) return false;
        std::shared_ptr<const AVFrame> frame(Ff().av_frame_clone(current), [](AVFrame* f) { Ff().av_frame_free(&f); });
        if (!frame) {
            error = "a picture cannot be kept";
            return false;
        }
        picture.SetPixelsLater(w, h, [frame, converter = scaler](std::vector<Color32>& pixels) {
            converter->Convert(frame.get(), pixels);
        });
        haveCurrent = false;
        return true;
    }

    // The whole sound track as 16-bit stereo samples at 44.1 kHz (none when there is none or it cannot be
    // decoded), at most MAX_SOUND_SECONDS of it. Any thread: it makes no engine object.
    std::vector<int16_t> DecodeSound(const std::string& name, bool rewind = true) {
        audioStream = Ff().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (audioStream < 0) return {};
        std::string error;
        if (!(audio = OpenCodec(format->streams[audioStream], error))) {
            Logger::Warning("Video " + name + ": its sound is not played: " + error + ".");
            return {};
        }
        SwrContext* resampler = nullptr;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (Ff().swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, SOUND_RATE, &audio->ch_layout,
                                     audio->sample_fmt, audio->sample_rate, 0, nullptr) < 0 ||
            Ff().swr_init(resampler) < 0) {
            Ff().swr_free(&resampler);
            Logger::Warning("Video " + name + ": its sound format cannot be converted; it is not played.");
            return {};
        }
        std::vector<int16_t> samples;
        const size_t limit = static_cast<size_t>(MAX_SOUND_SECONDS * SOUND_RATE) * 2;
        AVPacket* p = Ff().av_packet_alloc();
        AVFrame* f = Ff().av_frame_alloc();
        bool cut = false;
        auto drain = [&](const AVFrame* frame) {
            const int in = frame ? frame->nb_samples : 0;
            const int room = Ff().swr_get_out_samples(resampler, in);
            if (room <= 0) return;
            std::vector<int16_t> out(static_cast<size_t>(room) * 2);
            uint8_t* outData[1] = {reinterpret_cast<uint8_t*>(out.data())};
            const int n = Ff().swr_convert(resampler, outData, room,
                                           frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, in);
            if (n <= 0) return;
            if (samples.size() + static_cast<size_t>(n) * 2 > limit) {
                cut = true;
                return;
            }
            samples.insert(samples.end(), out.begin(), out.begin() + n * 2);
        };
        while (p && f && !cut && Ff().av_read_frame(format, p) >= 0) {
            // Nothing past what is kept is read (a server could send for ever), whichever track the packet is of.
            const AVStream* track = format->streams[p->stream_index];
            if (p->pts != AV_NOPTS_VALUE && p->pts * av_q2d(track->time_base) > MAX_SOUND_SECONDS) {
                cut = p->stream_index == audioStream;
                Ff().av_packet_unref(p);
                break;
            }
            if (p->stream_index == audioStream && Ff().avcodec_send_packet(audio, p) >= 0)
                while (Ff().avcodec_receive_frame(audio, f) == 0) drain(f);
            Ff().av_packet_unref(p);
        }
        if (p && f) {
            Ff().avcodec_send_packet(audio, nullptr);
            while (Ff().avcodec_receive_frame(audio, f) == 0) drain(f);
            drain(nullptr);
        }
        Ff().av_frame_free(&f);
        Ff().av_packet_free(&p);
        Ff().swr_free(&resampler);
        if (cut)
            Logger::Warning("Video " + name + ": its sound is longer than the player decodes; the rest is silent.");
        // Back to the start for the pictures (a stream's sound has a reading of its own).
        if (rewind)
            Ff().av_seek_frame(format, -1, format->start_time != AV_NOPTS_VALUE ? format->start_time : 0,
                               AVSEEK_FLAG_BACKWARD);
        return samples;
    }
};

namespace {

// The sound track as a clip for the voice (main thread); null without samples.
std::unique_ptr<AudioClip> SoundClip(const std::string& name, std::vector<int16_t> samples) {
    if (samples.empty()) return nullptr;
    auto clip = std::make_unique<AudioClip>();
    clip->name = name + " (sound)";
    if (!clip->SetSamples(std::move(samples), 2, SOUND_RATE)) return nullptr;
    return clip;
}

}  // namespace

// A stream from the network, fetched once (StreamDownload) and decoded on a thread of its own (reading the network
// blocks), which hands converted pictures to the main thread through a short queue. A jump back (a loop, a rewind)
// starts it over from the fetched bytes. The picture thread reads the stream only as far ahead as its queue, so the
// sound track is read from the same bytes by a reader and a thread of its own, decoded whole (as a file's is at
// open); the player's voice takes it up where the picture is once it is in.
struct FfmpegVideoDecoder::NetworkStream {
    struct Picture {
        double time = 0.0;
        int width = 0;
        int height = 0;
        std::vector<Color32> pixels;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<bool> stopping{false};
    std::shared_ptr<StreamDownload> download;
    // Under the mutex:
    VideoOpenState state = VideoOpenState::Pending;
    std::string error;
    VideoInfo info;
    std::deque<Picture> pictures;
    bool ended = false;
    bool restart = false;
    bool soundDone = false;      // the sound thread has finished
    std::vector<int16_t> sound;  // what it decoded, until the player takes it
    std::thread worker;
    std::thread soundWorker;

    explicit NetworkStream(const std::string& url)
        : download(std::make_shared<StreamDownload>(url)),
          worker([this] { Run(); }),
          soundWorker([this, url] { RunSound(url); }) {}
    ~NetworkStream() {
        {
            // Under the mutex: set between the worker's test of its wait condition and its sleep, the flag and
            // its wake-up would be missed, and the join below would wait for ever.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // Readers waiting for bytes wake and end.
        download->Stop();
        if (worker.joinable()) worker.join();
        if (soundWorker.joinable()) soundWorker.join();
    }

    void Fail(std::string why) {
        {
            std::lock_guard lock(mutex);
            state = VideoOpenState::Failed;
            error = std::move(why);
        }
        wake.notify_all();
    }

    // The sound track, read from the fetched bytes once the picture thread has opened the stream; a stream that
    // cannot be read gives no sound.
    void RunSound(const std::string& url) {
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || state != VideoOpenState::Pending; });
            if (stopping || state == VideoOpenState::Failed) return;
        }
        std::vector<int16_t> decoded;
        {
            Source source;
            std::string why;
            if (source.OpenDownload(download, why)) decoded = source.DecodeSound(Logger::Printable(url), false);
        }
        std::lock_guard lock(mutex);
        sound = std::move(decoded);
        soundDone = true;
    }

    void Run() {
        Source source;
        std::string why;
        VideoInfo opened;
        if (!source.OpenDownload(download, why) || !source.OpenVideo(opened, why)) {
            Fail(stopping ? "the stream was closed" : why);
            return;
        }
        if (int64_t(opened.width) * opened.height > NETWORK_MAX_PIXELS) {
            Fail("the picture size " + std::to_string(opened.width) + " x " + std::to_string(opened.height) +
                 " is larger than a stream may be");
            return;
        }
        {
            std::lock_guard lock(mutex);
            info = opened;
            state = VideoOpenState::Ready;
        }
        wake.notify_all();
        while (!stopping) {
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || restart || (!ended && pictures.size() < NETWORK_QUEUE); });
                if (stopping) return;
                if (restart) {
                    restart = false;
                    ended = false;
                    pictures.clear();
                    lock.unlock();
                    if (!source.Seek(0.0)) {
                        Fail("the stream cannot start over");
                        return;
                    }
                    continue;
                }
            }
            const int r = source.DecodeNext(why);
            if (r < 0) {
                Fail(why);
                return;
            }
            if (r == 0) {
                std::lock_guard lock(mutex);
                ended = true;
                continue;
            }
            Picture picture;
            picture.time = source.FrameTime(source.pending);
            source.havePending = false;
            if (!source.ToPixels(source.pending, picture.pixels, picture.width, picture.height, why)) {
                Fail(why);
                return;
            }
            std::lock_guard lock(mutex);
            pictures.push_back(std::move(picture));
        }
    }
};

FfmpegVideoDecoder::FfmpegVideoDecoder() = default;
FfmpegVideoDecoder::~FfmpegVideoDecoder() { Close(); }

VideoOpenState FfmpegVideoDecoder::Open(const VideoSourceRequest& request, VideoInfo& info, std::string& error) {
    Close();
    if (!UseFfmpegLibraries(error)) return VideoOpenState::Failed;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    std::string name;
    if (request.clip) {
        name = request.clip->name;
        bytes = request.clip->EncodedBytes();
        if (!bytes) {
            error = "the clip " + name + " has no video file";
            return VideoOpenState::Failed;
        }
    } else if (Url::IsWeb(request.url)) {
        std::string prepared;
        if (!Url::Prepare(request.url, "", prepared, error)) return VideoOpenState::Failed;
        network_ = std::make_unique<NetworkStream>(prepared);
        soundTaken_ = false;
        hasPicture_ = false;
        lastSeconds_ = 0.0;
        picturesShown_ = 0;
        return VideoOpenState::Pending;
    } else {
        std::string path;
        if (!request.fileRoot.empty() && Url::Scheme(request.url) == "file") {
            // Content shipped as files: only a file below its folder.
            std::string prepared;
            if (!Url::Prepare(request.url, request.fileRoot, prepared, error)) return VideoOpenState::Failed;
            path = Url::FilePath(prepared);
        } else if (!NullVideoDecoder::ResolveStreamingFile(request.url, path, error)) {
            return VideoOpenState::Failed;
        }
        auto read = std::make_shared<std::vector<uint8_t>>();
        if (!ReadWholeFile(path, *read, error)) return VideoOpenState::Failed;
        bytes = std::move(read);
        name = request.url;
    }
    // A clip's first player goes on from the container its loader opened to probe it, when it opened these bytes.
    std::unique_ptr<Source> source;
    if (request.clip) {
        std::unique_ptr<VideoClip::OpenedSource> kept = request.clip->TakeOpenedSource();
        if (auto* opened = dynamic_cast<Source*>(kept.get()); opened && opened->reader.bytes == bytes) {
            source.reset(opened);
            kept.release();
            info = source->probed;
        }
    }
    if (!source) {
        source = std::make_unique<Source>();
        if (!source->OpenContainer(bytes, error) || !source->OpenVideo(info, error)) return VideoOpenState::Failed;
    }
    soundTrack_ = SoundClip(name, source->DecodeSound(name));
    source_ = std::move(source);
    picturesShown_ = 0;
    lastSeconds_ = 0.0;
    return VideoOpenState::Ready;
}

VideoOpenState FfmpegVideoDecoder::Poll(VideoInfo& info, std::string& error) {
    if (!network_) return VideoOpenState::Failed;
    std::lock_guard lock(network_->mutex);
    if (network_->state == VideoOpenState::Ready) info = network_->info;
    if (network_->state == VideoOpenState::Failed) error = network_->error;
    return network_->state;
}

bool FfmpegVideoDecoder::ShowNetworkFrame(double seconds, Texture2D& picture, std::string& error) {
    NetworkStream& stream = *network_;
    std::optional<NetworkStream::Picture> due;
    std::vector<int16_t> sound;
    bool soundCame = false;
    const bool jumped = seconds + 1e-6 < lastSeconds_;
    {
        std::lock_guard lock(stream.mutex);
        if (stream.state == VideoOpenState::Failed) {
            error = stream.error;
            return false;
        }
        if (stream.soundDone && !soundTaken_) {
            soundTaken_ = true;
            soundCame = true;
            sound = std::move(stream.sound);
        }
        // Back in time: the stream starts over and the pictures queued for later are dropped.
        if (jumped) {
            stream.restart = true;
            stream.pictures.clear();
            stream.ended = false;
        }
        lastSeconds_ = seconds;
        const double frameLength = stream.info.frameRate > 0.0 ? 1.0 / stream.info.frameRate : 1.0 / 30.0;
        while (!stream.restart && !stream.pictures.empty() &&
               (!hasPicture_ || stream.pictures.front().time <= seconds + frameLength * 0.5)) {
            due = std::move(stream.pictures.front());
            stream.pictures.pop_front();
            if (!hasPicture_) break;
        }
    }
    stream.wake.notify_all();
    if (soundCame) soundTrack_ = SoundClip("stream", std::move(sound));
    // The sound joins where the picture is when it comes, and starts over with a loop or a rewind.
    if ((soundCame || jumped) && playing_) StartSound(seconds);
    if (!due) return true;
    if (picture.width != due->width || picture.height != due->height) picture.Reinitialize(due->width, due->height);
    picture.SetPixels32(due->pixels);
    picture.Apply();
    hasPicture_ = true;
    ++picturesShown_;
    return true;
}

bool FfmpegVideoDecoder::ShowFrame(double seconds, Texture2D& picture, std::string& error) {
    if (network_) return ShowNetworkFrame(seconds, picture, error);
    if (!source_) return true;
    const bool jumped = seconds + 1e-6 < lastSeconds_ || seconds > lastSeconds_ + 1.0;
    lastSeconds_ = seconds;
    bool changed = false;
    if (!source_->Advance(seconds, changed, error)) return false;
    if (changed && source_->haveCurrent) {
        if (!source_->Convert(picture, error)) return false;
        ++picturesShown_;
    }
    // A loop or a rewind restarts the sound where the picture is.
    if (jumped && playing_) StartSound(seconds);
    return true;
}

void FfmpegVideoDecoder::StartSound(double seconds) {
    if (!soundTrack_ || !trackEnabled_) return;
    if (!voice_) voice_ = AudioVoice::Create();
    AudioVoiceSettings settings;
    settings.gain = trackMuted_ ? 0.0f : 1.0f;
    voice_->Apply(settings);
    if (seconds < soundTrack_->length) voice_->Start(*soundTrack_, static_cast<float>(seconds));
}

void FfmpegVideoDecoder::SetPlaying(bool playing) {
    if (playing == playing_) return;
    playing_ = playing;
    if (playing) StartSound(lastSeconds_);
    else if (voice_) voice_->Stop();
}

void FfmpegVideoDecoder::SetAudioTrack(int track, bool enabled, bool muted) {
    if (track != 0) return;
    const bool wasOn = trackEnabled_;
    trackEnabled_ = enabled;
    trackMuted_ = muted;
    if (!voice_) return;
    if (!enabled && wasOn) voice_->Stop();
    AudioVoiceSettings settings;
    settings.gain = muted ? 0.0f : 1.0f;
    voice_->Apply(settings);
}

void FfmpegVideoDecoder::Close() {
    if (voice_) voice_->Stop();
    voice_.reset();
    network_.reset();
    hasPicture_ = false;
    source_.reset();
    soundTrack_.reset();
    playing_ = false;
}

bool FfmpegVideoDecoder::Probe(std::shared_ptr<const std::vector<uint8_t>> bytes, VideoInfo& info, std::string& error,
                               std::unique_ptr<VideoClip::OpenedSource>* opened) {
    if (!UseFfmpegLibraries(error)) return false;
    auto source = std::make_unique<Source>();
    if (!source->OpenContainer(std::move(bytes), error) || !source->OpenVideo(info, error)) return false;
    if (opened) *opened = std::move(source);
    return true;
}

bool FfmpegVideoDecoder::Verify(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string& error) {
    if (!UseFfmpegLibraries(error)) return false;
    Source source;
    VideoInfo info;
    return source.OpenContainer(std::move(bytes), error) && source.OpenVideo(info, error) && source.DecodeAll(error);
}

bool FfmpegVideoDecoder::Available(std::string* error) {
    std::string why;
    const bool available = UseFfmpegLibraries(why);
    if (error) *error = why;
    return available;
}

void FfmpegVideoDecoder::Install() {
    VideoDecoder::SetFactory([] { return std::make_unique<FfmpegVideoDecoder>(); });
}

}  // namespace engine
