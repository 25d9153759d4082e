/*
 * Indexes the files below the streaming root, resolves relative paths to places inside it and
 * opens bundles. OpenBundleAsync only queues a request; at the end of the frame BundleOpenSystem
 * resolves the path, reads the file, checks its CRC, builds the bundle and completes the request.
 * The index answers Contains alone: opening goes to the file system, so a file added after the
 * scan can still be opened.
 */
#include "engine/bundles/StreamingAssets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// `root` is the folder that was scanned; comparing it with the current one shows when the index is
// out of date.
struct IndexState {
    bool initialized = false;
    std::string root;
    std::set<std::string, std::less<>> files;
};

IndexState& Index() {
    static IndexState state;
    // Registered once, on the first call. The reset assigns a fresh state in place, so references
    // to it stay valid.
    [[maybe_unused]] static const bool reset = ProcessState::Register([] { Index() = IndexState{}; });
    return state;
}

// Completes the frame's bundle opens at the end of the frame, on the main thread.
class BundleOpenSystem : public EngineSystem {
public:
    // Shared with the caller, so a request completes even when the caller has dropped it.
    std::vector<std::shared_ptr<AssetBundleCreateRequest>> pending;

    unsigned Stages() const override { return StageBit(EngineStage::FrameEnd); }
    void FrameEnd() override {
        // Opens requested by a completion handler wait for the next frame.
        auto batch = std::move(pending);
        // A moved-from vector has no guaranteed content, so it is emptied before handlers can add
        // to it.
        pending.clear();
        for (auto& request : batch) Complete(*request);
    }

    // Each refusal logs its reason, leaves assetBundle empty and still reaches the completion at
    // the end.
    static void Complete(AssetBundleCreateRequest& request) {
        std::string full = StreamingAssets::FullPath(request.path);
        std::vector<uint8_t> bytes;
        std::error_code ec;
        if (full.empty()) {
            Logger::Error("Asset bundle path '" + request.path +
                          "' is refused: it must stay inside the streaming folder.");
        } else if (!ReadFileBytes(full, bytes)) {
            Logger::Error("Asset bundle '" + request.path + "' does not exist in the streaming folder.");
        } else {
            uint32_t crc = StreamingAssets::Crc32(bytes.data(), bytes.size());
            // The CRC covers the raw file bytes and is checked before any parsing; a requested 0
            // skips the check.
            if (request.crc != 0 && crc != request.crc) {
                Logger::Error("Asset bundle '" + request.path + "' failed its CRC check.");
            } else {
                std::string error;
                auto bundle = AssetBundle::FromManifest(std::string(bytes.begin(), bytes.end()), request.path, error);
                if (!bundle) {
                    Logger::Error("Asset bundle '" + request.path + "' cannot be read: " + error);
                } else {
                    request.assetBundle = bundle.get();
                    Runtime::Get().Own(std::move(bundle));
                }
            }
        }
        // Comes last, so `completed` handlers find assetBundle already set.
        RuntimeAccess::Complete(request);
    }
};

// Made on the first open and then found in the runtime, so each runtime has its own queue.
BundleOpenSystem& System() {
    Runtime& runtime = Runtime::Get();
    if (auto* s = runtime.GetSystem<BundleOpenSystem>()) return *s;
    return *runtime.AddSystem(std::make_unique<BundleOpenSystem>());
}

}  // namespace

void StreamingAssets::Initialize() {
    std::string root = Application::StreamingAssetsPath();
    if (Index().initialized && Index().root == root) return;
    // Set before the directory test: a missing root counts as an empty index and is not scanned
    // again until Reset or a new root.
    Index().initialized = true;
    Index().root = root;
    Index().files.clear();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    // An error while stepping ends the walk without throwing, and the files found so far stay
    // indexed.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // generic_string() writes "/" on every platform, as the lookups expect.
        if (it->is_regular_file(ec)) Index().files.insert(fs::relative(it->path(), root, ec).generic_string());
    }
}

bool StreamingAssets::IsInitialized() {
    return Index().initialized && Index().root == Application::StreamingAssetsPath();
}

bool StreamingAssets::Contains(std::string_view relativePath) {
    Initialize();
    return Index().files.find(relativePath) != Index().files.end();
}

bool StreamingAssets::IsSafePath(std::string_view relativePath) { return !FullPath(relativePath).empty(); }

std::string StreamingAssets::FullPath(std::string_view relativePath) {
    // The same rules as resource paths: relative, no "..", ".", empty parts, backslashes or NUL.
    if (!Resources::IsSafePath(relativePath)) return {};
    std::error_code ec;
    // weakly_canonical resolves links in the part that exists and accepts a missing tail, so a
    // path to an absent file still resolves.
    fs::path root = fs::weakly_canonical(Application::StreamingAssetsPath(), ec);
    if (ec) return {};
    fs::path full = fs::weakly_canonical(root / fs::path(std::string(relativePath)), ec);
    if (ec) return {};
    // A symbolic link may still point outside: compare the resolved paths part by part.
    auto r = root.begin();
    auto f = full.begin();
    // A plain text prefix would not do: with root "/data/sa", "/data/sa2/x" shares the text, but
    // its part "sa2" differs from "sa".
    for (; r != root.end(); ++r, ++f)
        if (f == full.end() || *r != *f) return {};
    if (f == full.end()) return {};  // the root itself
    return full.string();
}

// The path is not judged here, so a bad one also gets a request, and its error is logged at the
// end of the frame.
std::shared_ptr<AssetBundleCreateRequest> StreamingAssets::OpenBundleAsync(const std::string& relativePath,
                                                                           uint32_t crc) {
    Initialize();
    auto request = std::make_shared<AssetBundleCreateRequest>();
    request->path = relativePath;
    request->crc = crc;
    System().pending.push_back(request);
    return request;
}

uint32_t StreamingAssets::Crc32(const void* data, size_t size) {
    // Built once, on the first call; each entry is the effect of eight bit steps on one byte
    // value.
    static const auto table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // For i = 128, seven shifts bring c to 1 and the eighth gives 0xEDB88320, so t[128] is
            // that constant.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count. For size 0 nothing is read and the
    // two inversions cancel to 0.
    uint32_t crc = 0xFFFFFFFFu;
    auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void StreamingAssets::Reset() {
    Index().initialized = false;
    Index().root.clear();
    Index().files.clear();
}

}  // namespace engine
