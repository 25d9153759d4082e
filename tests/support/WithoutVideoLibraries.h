#pragma once

#include "engine/video/FfmpegLibraries.h"

namespace testsupport {

// While it lives, FFmpeg's libraries are looked for under names no machine has, as on a machine without them;
// their own names come back when it goes (the libraries already opened stay loaded).
class WithoutVideoLibraries {
public:
    WithoutVideoLibraries() {
        engine::FfmpegLibraries::SetLibraryNames({"libulorra-missing-avutil.so.0", "libulorra-missing-swresample.so.0",
                                                  "libulorra-missing-swscale.so.0", "libulorra-missing-avcodec.so.0",
                                                  "libulorra-missing-avformat.so.0"});
    }
    ~WithoutVideoLibraries() { engine::FfmpegLibraries::SetLibraryNames({}); }
    WithoutVideoLibraries(const WithoutVideoLibraries&) = delete;
    WithoutVideoLibraries& operator=(const WithoutVideoLibraries&) = delete;
};

}  // namespace testsupport
