#include "engine/video/FfmpegLibraries.h"

#include <dlfcn.h>
#include <time.h>

#include <deque>
#include <memory>
#include <mutex>

#include "engine/core/Logger.h"

namespace engine {
namespace {

// The libraries in the order they are opened (each one's own dependencies first), by the major versions of the
// headers the program was built with: a library of another major version has another binary interface.
enum FfmpegLibrary { AVUTIL, SWRESAMPLE, SWSCALE, AVCODEC, AVFORMAT, FFMPEG_LIBRARY_COUNT };

#define ULORRA_FFMPEG_TEXT(x) #x
#define ULORRA_FFMPEG_SONAME(name, major) "lib" name ".so." ULORRA_FFMPEG_TEXT(major)

struct OpenedFfmpeg {
    std::unique_ptr<FfmpegFunctions> functions;
    std::string error;
};

// Opens the libraries and finds every function: what it found, or why it could not.
OpenedFfmpeg OpenFfmpegLibraries(const std::vector<std::string>& names) {
    OpenedFfmpeg result;
    if (names.size() != FFMPEG_LIBRARY_COUNT) {
        result.error = "the video libraries are not named";
        return result;
    }
    void* handles[FFMPEG_LIBRARY_COUNT] = {};
    for (int i = 0; i < FFMPEG_LIBRARY_COUNT; ++i) {
        // Local binding: the program resolves nothing through them but what it asks for by name here. They are
        // never closed (decoded pictures and their converters may outlive any player).
        handles[i] = dlopen(names[i].c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* why = dlerror();
            result.error = why ? why : names[i] + " cannot be opened";
            return result;
        }
    }
    auto functions = std::make_unique<FfmpegFunctions>();
#define ULORRA_FFMPEG_FIND(library, name)                                                  \
    functions->name = reinterpret_cast<decltype(&::name)>(dlsym(handles[library], #name)); \
    if (!functions->name) {                                                                \
        result.error = names[library] + " has no " #name;                                  \
        return result;                                                                     \
    }
    ULORRA_FFMPEG_FUNCTIONS(ULORRA_FFMPEG_FIND)
#undef ULORRA_FFMPEG_FIND
    result.functions = std::move(functions);
    return result;
}

double FfmpegThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct FfmpegLibraryState {
    std::mutex mutex;
    // Under the mutex:
    std::vector<std::string> names = FfmpegLibraries::DefaultLibraryNames();
    bool tried = false;
    std::string error;
    bool reported = false;
    const FfmpegFunctions* current = nullptr;
    // Every set of functions ever found, kept for the process: pointers handed out stay good.
    std::deque<std::unique_ptr<FfmpegFunctions>> kept;

    double openCpuSeconds = 0;

    // Opens them unless that was tried with these names; under the mutex.
    void Open() {
        if (tried) return;
        tried = true;
        const double start = FfmpegThreadCpuSeconds();
        OpenedFfmpeg opened = OpenFfmpegLibraries(names);
        openCpuSeconds = FfmpegThreadCpuSeconds() - start;
        error = std::move(opened.error);
        current = opened.functions.get();
        if (opened.functions) kept.push_back(std::move(opened.functions));
    }
};

// Never destroyed: a clip that outlives main's return (one in a runtime that a static holds) still frees its
// decoder through these functions while the process's statics go.
FfmpegLibraryState& TheFfmpegLibraryState() {
    static FfmpegLibraryState* state = new FfmpegLibraryState;
    return *state;
}

}  // namespace

std::vector<std::string> FfmpegLibraries::DefaultLibraryNames() {
    return {ULORRA_FFMPEG_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
            ULORRA_FFMPEG_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
            ULORRA_FFMPEG_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
            ULORRA_FFMPEG_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
            ULORRA_FFMPEG_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR)};
}

const FfmpegFunctions* FfmpegLibraries::Get(std::string* error) {
    FfmpegLibraryState& state = TheFfmpegLibraryState();
    std::lock_guard lock(state.mutex);
    state.Open();
    if (!state.current) {
        if (!state.reported) {
            state.reported = true;
            Logger::Error("Films cannot be played: FFmpeg's libraries cannot be opened (" + state.error + ").");
        }
        if (error) *error = "films cannot be played here (" + state.error + ")";
    }
    return state.current;
}

double FfmpegLibraries::OpenCpuSeconds() {
    FfmpegLibraryState& state = TheFfmpegLibraryState();
    std::lock_guard lock(state.mutex);
    return state.openCpuSeconds;
}

void FfmpegLibraries::SetLibraryNames(std::vector<std::string> names) {
    FfmpegLibraryState& state = TheFfmpegLibraryState();
    std::lock_guard lock(state.mutex);
    state.names = names.empty() ? DefaultLibraryNames() : std::move(names);
    state.tried = false;
    state.reported = false;
    state.current = nullptr;
}

}  // namespace engine
