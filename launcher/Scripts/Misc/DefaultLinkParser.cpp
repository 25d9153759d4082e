/*
 * Sorts links into videos and outside links, and attaches to each an action that opens it. Parse
 * only classifies; the check on what may be opened waits until the action reaches Open, so a link
 * that will be refused still gets a type and an icon.
 */
#include "launcher/Scripts/Misc/DefaultLinkParser.h"

#include <cctype>

#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "launcher/Scripts/Misc/Utils.h"

namespace Corvane::Launcher {
namespace {

// substr stops at the end of the text, so a text shorter than the prefix just compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string DefaultLinkParser::Extension(std::string_view uri) {
    const size_t dot = uri.rfind('.');
    std::string extension(dot == std::string_view::npos ? uri : uri.substr(dot + 1));
    // The cast matters because tolower is undefined for negative values other than EOF, which a
    // plain char above 127 can give. "clip.MP4" yields "mp4".
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool DefaultLinkParser::IsVideoExtension(std::string_view e) {
    return e == "mp4" || e == "m4v" || e == "mov" || e == "mkv" || e == "webm" || e == "avi" || e == "3gp" || e == "ts";
}

std::string DefaultLinkParser::TryGuessIcon(std::string_view uri) {
    if (StartsWith(uri, "itms-apps:") || StartsWith(uri, "itms:")) return "app-store";
    if (StartsWith(uri, "market:") || StartsWith(uri, GOOGLE_PLAY_PREFIX)) return "play-store";
    if (StartsWith(uri, STEAM_PREFIX)) return "steam";
    if (StartsWith(uri, EPIC_PREFIX)) return "epic";
    return "link";
}

ParsedLink DefaultLinkParser::Parse(const std::string& uri) {
    std::function<void()> open;
    // The weak pointer is expired when no shared pointer owns the parser; the action then has to
    // hold the plain this. Both forms copy uri, since the caller's string may be gone when the
    // action runs.
    if (std::weak_ptr<DefaultLinkParser> self = weak_from_this(); !self.expired())
        open = [self, uri] {
            if (auto parser = self.lock()) parser->Open(uri);
        };
    else open = [this, uri] { Open(uri); };
    if (IsVideoExtension(Extension(uri))) return {LinkType::EmbeddedVideo, "video", std::move(open)};
    return {LinkType::Browser, TryGuessIcon(uri), std::move(open)};
}

bool DefaultLinkParser::MayOpen(std::string_view uri) {
    // A link is handed to the platform's opener as it stands: spaces and control characters stay out of it.
    for (unsigned char c : uri)
        if (c <= 0x20 || c == 0x7f) return false;
    const std::string scheme = engine::Url::Scheme(uri);
    return scheme == "http" || scheme == "https" || scheme == "market" || scheme == "itms" || scheme == "itms-apps";
}

void DefaultLinkParser::Open(const std::string& uri) {
    // The check sits in this body, so a subclass that replaces Open must call MayOpen itself to
    // keep it.
    if (!MayOpen(uri)) {
        Utils::Log("Refused to open \"" + uri + "\": only web and store links are opened.", TAG);
        return;
    }
    engine::Application::OpenURL(uri);
}

}  // namespace Corvane::Launcher
