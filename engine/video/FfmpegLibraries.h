#pragma once

#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine {

// Every FFmpeg function the video decoder calls, with the library that holds it.
#define ULORRA_FFMPEG_FUNCTIONS(X)            \
    X(AVUTIL, av_dict_free)                   \
    X(AVUTIL, av_dict_set)                    \
    X(AVUTIL, av_frame_alloc)                 \
    X(AVUTIL, av_frame_clone)                 \
    X(AVUTIL, av_frame_free)                  \
    X(AVUTIL, av_frame_move_ref)              \
    X(AVUTIL, av_frame_unref)                 \
    X(AVUTIL, av_free)                        \
    X(AVUTIL, av_freep)                       \
    X(AVUTIL, av_log_set_level)               \
    X(AVUTIL, av_malloc)                      \
    X(AVUTIL, av_strdup)                      \
    X(AVUTIL, av_strerror)                    \
    X(SWRESAMPLE, swr_alloc_set_opts2)        \
    X(SWRESAMPLE, swr_convert)                \
    X(SWRESAMPLE, swr_free)                   \
    X(SWRESAMPLE, swr_get_out_samples)        \
    X(SWRESAMPLE, swr_init)                   \
    X(SWSCALE, sws_freeContext)               \
    X(SWSCALE, sws_getContext)                \
    X(SWSCALE, sws_scale)                     \
    X(AVCODEC, av_packet_alloc)               \
    X(AVCODEC, av_packet_free)                \
    X(AVCODEC, av_packet_unref)               \
    X(AVCODEC, avcodec_alloc_context3)        \
    X(AVCODEC, avcodec_find_decoder)          \
    X(AVCODEC, avcodec_flush_buffers)         \
    X(AVCODEC, avcodec_free_context)          \
    X(AVCODEC, avcodec_get_name)              \
    X(AVCODEC, avcodec_open2)                 \
    X(AVCODEC, avcodec_parameters_to_context) \
    X(AVCODEC, avcodec_receive_frame)         \
    X(AVCODEC, avcodec_send_packet)           \
    X(AVFORMAT, av_find_best_stream)          \
    X(AVFORMAT, av_guess_frame_rate)          \
    X(AVFORMAT, av_read_frame)                \
    X(AVFORMAT, av_seek_frame)                \
    X(AVFORMAT, avformat_alloc_context)       \
    X(AVFORMAT, avformat_close_input)         \
    X(AVFORMAT, avformat_find_stream_info)    \
    X(AVFORMAT, avformat_open_input)          \
    X(AVFORMAT, avformat_seek_file)           \
    X(AVFORMAT, avio_alloc_context)           \
    X(AVFORMAT, avio_closep)                  \
    X(AVFORMAT, avio_context_free)            \
    X(AVFORMAT, avio_open2)                   \
    X(AVFORMAT, avio_read)                    \
    X(AVFORMAT, avio_size)

// FFmpeg's functions as the opened libraries hold them.
struct FfmpegFunctions {
#define ULORRA_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    ULORRA_FFMPEG_FUNCTIONS(ULORRA_FFMPEG_POINTER)
#undef ULORRA_FFMPEG_POINTER
};

// FFmpeg's five libraries (and the hundred-odd codec, network and picture libraries Debian builds them with),
// opened when video is first needed instead of by the program's loader before main: mapping and binding them is
// about 30 ms of CPU that a run without a film (a level opened with --scene, `--help`, the test programs) need not
// pay. A start with the splash film pays it at the film's first use instead. The libraries are
// the ones of the FFmpeg the program was built against (its major versions); once opened they stay for the
// process. A machine without them plays no film: the first use says so in one error line and every later one
// gets the reason as its error.
class FfmpegLibraries {
public:
    // The functions, opening the libraries at the first call (any thread); null when they cannot be opened, with
    // the reason in `error`.
    static const FfmpegFunctions* Get(std::string* error = nullptr);
    // The file names tried in place of FFmpeg's own (tests: a machine without them); empty restores FFmpeg's.
    // Libraries already opened stay loaded.
    static void SetLibraryNames(std::vector<std::string> names);
    // The CPU time the calling thread spent opening them, the last time they were opened (0 before; benchmarks).
    static double OpenCpuSeconds();
    // FFmpeg's own file names, in the order they are opened.
    static std::vector<std::string> DefaultLibraryNames();
};

}  // namespace engine
