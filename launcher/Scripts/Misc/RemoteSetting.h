#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/core/Task.h"

namespace Corvane::Launcher {

// The launcher's server setting: the content server's base address and extra content tags, looked up under two
// keys in a remote-configuration source, with a fallback address. One result per application run: the first
// lookup after Reset decides it, and every caller gets that same setting. This build attaches no remote source,
// so the fallback address is used and no tags are added.
class RemoteSetting {
public:
    static constexpr const char* TAG = "RemoteSetting";
    static constexpr const char* PATH_KEY = "corvane-launcher-path";
    static constexpr const char* TAGS_KEY = "corvane-launcher-tags";
    static constexpr int MAX_RETRY_ATTEMPTS = 4;
    // The text resource that holds the fallback address (its first line).
    static constexpr const char* FALLBACK_RESOURCE = "Launcher/ServerPath";

    std::string ServerPath;
    std::set<std::string> Tags;

    // The fallback address: the one set for this run (SetFallbackPath), else the configured one, else empty.
    static std::string FallbackPath();
    // Overrides the configured address for the rest of the run (empty: the configured one again).
    static void SetFallbackPath(std::string path);

    // Makes the setting pending again and the attempt count 0 (before the first scene of a run).
    static void Reset();
    // The shared setting task, complete on return.
    static engine::Task<RemoteSetting> Create(const std::string& pathKey, const std::string& tagsKey,
                                              const std::string& fallbackPath);
    static void GetServer(const std::string& pathKey, const std::string& tagsKey, const std::string& fallbackPath);
    static void OnReadyToCreate(const std::string& serverPath, const std::string& tagsKey);
    // Where a remote-configuration source would be attached; this build attaches none.
    static void SubscribeAndForceUpdate(const std::string& pathKey, const std::string& tagsKey,
                                        const std::string& fallbackPath);

    static int Attempts();

private:
    // The remote source's text under a key; empty here.
    static std::string Lookup(const std::string& key);
};

}  // namespace Corvane::Launcher
