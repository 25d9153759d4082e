/*
 * Answers an open request with numbers alone, taken from the clip's own fields or from a small
 * YAML file beside the addressed media file. For an address, Open first has ResolveStreamingFile
 * turn it into a canonical path inside the streaming assets folder, then checks and reads the
 * descriptor, then lets ParseDescriptor fill the info. Each step stops at the first failure with
 * its reason in `error`, and `info` is written only once everything has passed. The media file
 * itself must exist but is not read. No state is kept between calls.
 */
#include "engine/video/NullVideoDecoder.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <yaml-cpp/yaml.h>

#include "engine/platform/Application.h"
#include "engine/video/VideoClip.h"

namespace engine {
namespace {

constexpr std::uintmax_t MAX_DESCRIPTOR_BYTES = 64 * 1024;

// True when `path` is `root` or lies below it (both already canonical).
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    // Compares whole path components, not characters, so a root of /data/stream does not take in
    // /data/stream2/a.mp4, which a plain prefix test on the strings would accept.
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// Leaves `out` untouched when an optional key is absent, so the caller's default stands. A key
// that is present but malformed fails even when it is optional.
bool ReadNumber(const YAML::Node& map, const char* key, bool required, double& out, std::string& error) {
    const YAML::Node node = map[key];
    if (!node) {
        if (required) error = std::string("the descriptor has no '") + key + "'";
        return !required;
    }
    double value = 0.0;
    // YAML can spell infinity and not-a-number as valid doubles. They are stopped here because a
    // NaN would pass the range checks in ParseDescriptor, where every comparison with it is false.
    if (!node.IsScalar() || !YAML::convert<double>::decode(node, value) || !std::isfinite(value)) {
        error = std::string("'") + key + "' is not a number";
        return false;
    }
    out = value;
    return true;
}

}  // namespace

VideoOpenState NullVideoDecoder::Open(const VideoSourceRequest& request, VideoInfo& info, std::string& error) {
    // The clip's values are passed on unchecked; VideoPlayer::Opened is what turns away a length
    // or frame rate that cannot be played.
    if (request.clip) {
        info.length = request.clip->length;
        info.frameRate = request.clip->frameRate;
        info.width = request.clip->width;
        info.height = request.clip->height;
        return VideoOpenState::Ready;
    }
    std::string path;
    if (!ResolveStreamingFile(request.url, path, error)) return VideoOpenState::Failed;

    // The suffix is added to the full name, extension included: intro.mp4 is described by
    // intro.mp4.yaml.
    std::string descriptor = path + ".yaml";
    std::error_code ec;
    auto size = std::filesystem::file_size(descriptor, ec);
    // `ec` is tested before `size` is used, since file_size has no meaningful result when it
    // reports an error.
    if (ec || !std::filesystem::is_regular_file(descriptor, ec)) {
        error = "no video decoder in this build and no descriptor " + descriptor;
        return VideoOpenState::Failed;
    }
    // Checked before reading, because the whole text is held in memory and parsed at once.
    if (size > MAX_DESCRIPTOR_BYTES) {
        error = "the descriptor " + descriptor + " is too large";
        return VideoOpenState::Failed;
    }
    std::ifstream file(descriptor, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file && !file.eof()) {
        error = "cannot read " + descriptor;
        return VideoOpenState::Failed;
    }
    if (!ParseDescriptor(text.str(), info, error)) {
        error = descriptor + ": " + error;
        return VideoOpenState::Failed;
    }
    return VideoOpenState::Ready;
}

bool NullVideoDecoder::ResolveStreamingFile(const std::string& url, std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::string local = url;
    if (local.rfind("file://", 0) == 0) {
        local = local.substr(7);
    } else if (local.find("://") != std::string::npos) {
        error = "'" + url + "' cannot be reached: this build plays only files under the streaming assets folder";
        return false;
    }
    if (local.empty() || local.find('\0') != std::string::npos) {
        error = "the address is empty";
        return false;
    }
    std::error_code ec;
    // Root and candidate are both made canonical, with links and ".." resolved, because IsInside
    // compares only components. "../other.mp4" therefore resolves to a path outside the root and
    // is refused below.
    fs::path root = fs::weakly_canonical(fs::path(Application::StreamingAssetsPath()), ec);
    if (ec || Application::StreamingAssetsPath().empty()) {
        error = "there is no streaming assets folder";
        return false;
    }
    fs::path candidate(local);
    if (candidate.is_relative()) candidate = root / candidate;
    fs::path resolved = fs::weakly_canonical(candidate, ec);
    if (ec || !IsInside(resolved, root)) {
        error = "'" + url + "' is not under the streaming assets folder";
        return false;
    }
    // IsInside also accepts the root itself and any folder below it; this leaves only files.
    if (!fs::is_regular_file(resolved, ec)) {
        error = "'" + url + "' is not a file";
        return false;
    }
    path = resolved.string();
    return true;
}

bool NullVideoDecoder::ParseDescriptor(const std::string& text, VideoInfo& info, std::string& error) {
    YAML::Node doc;
    try {
        doc = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        error = std::string("not YAML (") + e.what() + ")";
        return false;
    }
    if (!doc.IsMap()) {
        error = "expected a map with 'length'";
        return false;
    }
    // Values are gathered in a local so that `info` keeps its old contents when a later key fails.
    VideoInfo read;
    read.frameRate = 30.0;
    double width = 0.0, height = 0.0;
    // The chain stops at the first bad key, so `error` describes that one. Only `length` is
    // required; the others fall back to 30 frames per second and a size of 0 x 0.
    if (!ReadNumber(doc, "length", true, read.length, error) ||
        !ReadNumber(doc, "frameRate", false, read.frameRate, error) || !ReadNumber(doc, "width", false, width, error) ||
        !ReadNumber(doc, "height", false, height, error)) {
        return false;
    }
    if (read.length <= 0.0 || read.frameRate <= 0.0) {
        error = "'length' and 'frameRate' must be above 0";
        return false;
    }
    // Tested before the casts below, since converting a double outside int's range is undefined.
    // Fractions are cut off: 720.9 becomes 720.
    if (width < 0.0 || height < 0.0 || width > 65535.0 || height > 65535.0) {
        error = "'width' and 'height' must be 0 to 65535";
        return false;
    }
    read.width = static_cast<int>(width);
    read.height = static_cast<int>(height);
    info = read;
    return true;
}

}  // namespace engine
