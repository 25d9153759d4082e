#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bundles/AssetBundle.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"

namespace engine {

// The open of a bundle file; `assetBundle` is empty when the file could not be opened.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    std::string path;
    uint32_t crc = 0;
    Ref<AssetBundle> assetBundle;
};

// The reader of the application package's streaming assets (Application::StreamingAssetsPath()).
class StreamingAssets {
public:
    // Indexes the files below the streaming root once (again only when the root changed). Idempotent.
    static void Initialize();
    static bool IsInitialized();
    // Whether the index holds a file at that relative path.
    static bool Contains(std::string_view relativePath);
    // Relative to the streaming root, "/"-separated, without "..", ".", empty parts, backslashes or NUL, and
    // resolving (symbolic links included) to a place inside the root.
    static bool IsSafePath(std::string_view relativePath);
    // The full file-system path of a safe relative path; empty when it is not safe.
    static std::string FullPath(std::string_view relativePath);

    // Starts opening a bundle file; the request completes at the end of the current frame (its `completed`
    // event runs on the main thread then). A crc other than 0 must match the CRC-32 of the file. Never null: a
    // refused path or a missing, broken or mismatching file completes with an empty bundle and an error line.
    static std::shared_ptr<AssetBundleCreateRequest> OpenBundleAsync(const std::string& relativePath, uint32_t crc);

    // CRC-32 (IEEE) of a byte range.
    static uint32_t Crc32(const void* data, size_t size);

    // Forgets the index (tests, a changed root).
    static void Reset();
};

}  // namespace engine
