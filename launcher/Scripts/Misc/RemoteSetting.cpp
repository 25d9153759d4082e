/*
 * Settles the server setting within one call chain: Create takes the shared task, GetServer counts
 * the attempt and picks the address, and OnReadyToCreate completes the task with it. All of them
 * work on the one static state behind Shared, which has no lock, so the calls have to come from
 * one thread.
 */
#include "launcher/Scripts/Misc/RemoteSetting.h"

#include <filesystem>

#include "engine/net/Url.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "launcher/Scripts/Misc/Utils.h"

namespace Corvane::Launcher {
namespace {

// An empty tcs means that nobody has asked yet; Create and OnReadyToCreate fill it on demand, so
// Reset need not have run before them.
struct RemoteState {
    int attempts = 0;
    std::optional<engine::TaskCompletionSource<RemoteSetting>> tcs;
    std::string fallbackOverride;
};

RemoteState& Shared() {
    static RemoteState state;
    return state;
}

// Keeps the first line without the blanks around it: "  content/main \r\nnote" gives
// "content/main". A line of blanks gives an empty text.
std::string Trimmed(const std::string& text) {
    const size_t end = text.find_first_of("\r\n");
    std::string line = text.substr(0, end);
    const size_t first = line.find_first_not_of(" \t");
    const size_t last = line.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

}  // namespace

std::string RemoteSetting::FallbackPath() {
    if (!Shared().fallbackOverride.empty()) return Shared().fallbackOverride;
    const auto* asset = engine::Resources::Load<engine::TextAsset>(FALLBACK_RESOURCE);
    if (!asset) return {};
    std::string configured = Trimmed(asset->Text());
    // A path without a scheme names a content tree shipped with the game, below the assets folder (the folder
    // that holds the resources).
    if (configured.empty() || configured.find("://") != std::string::npos) return configured;
    // With the resources in "game/assets/resources", a configured "content/main" becomes
    // "game/assets/content/main" and then a file address.
    const std::filesystem::path assets = std::filesystem::path(engine::Resources::Root()).parent_path();
    return engine::Url::FromFilePath((assets / configured).lexically_normal().string());
}

void RemoteSetting::SetFallbackPath(std::string path) { Shared().fallbackOverride = std::move(path); }

// The override set by SetFallbackPath survives this; only the result and the count start over.
void RemoteSetting::Reset() {
    Shared().tcs.emplace();
    Shared().attempts = 0;
}

int RemoteSetting::Attempts() { return Shared().attempts; }

engine::Task<RemoteSetting> RemoteSetting::Create(const std::string& pathKey, const std::string& tagsKey,
                                                  const std::string& fallbackPath) {
    if (!Shared().tcs) Shared().tcs.emplace();
    const engine::Task<RemoteSetting> shared = Shared().tcs->GetTask();
    // Runs through to TrySetResult without waiting, which is why the task is complete on return. A
    // second call still raises the attempt count, but its address is dropped.
    GetServer(pathKey, tagsKey, fallbackPath);
    return shared;
}

std::string RemoteSetting::Lookup(const std::string&) { return {}; }

void RemoteSetting::GetServer(const std::string& pathKey, const std::string& tagsKey, const std::string& fallbackPath) {
    ++Shared().attempts;
    Utils::Log("Attempt: " + std::to_string(Shared().attempts), TAG);
    std::string path = Lookup(pathKey);
    // An empty lookup result counts as no setting, so the fallback takes over. The fallback may be
    // empty too and is then passed on as it is.
    if (path.empty()) {
        Utils::Log("Using fallback path", TAG);
        path = fallbackPath;
    }
    OnReadyToCreate(path, tagsKey);
}

void RemoteSetting::OnReadyToCreate(const std::string& serverPath, const std::string&) {
    RemoteSetting setting;
    setting.ServerPath = serverPath;
    Utils::Log("Path: " + serverPath, TAG);
    // A later result is dropped: the first one is the run's setting.
    if (!Shared().tcs) Shared().tcs.emplace();
    Shared().tcs->TrySetResult(std::move(setting));
}

void RemoteSetting::SubscribeAndForceUpdate(const std::string& pathKey, const std::string& tagsKey,
                                            const std::string& fallbackPath) {
    // The callback a remote source would call (with two flags and a count, which it ignores); nothing registers it.
    [[maybe_unused]] const auto getServerInternal = [pathKey, tagsKey, fallbackPath](bool, bool, int) {
        GetServer(pathKey, tagsKey, fallbackPath);
    };
}

}  // namespace Corvane::Launcher
