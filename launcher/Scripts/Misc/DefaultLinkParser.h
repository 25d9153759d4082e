#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "launcher/Scripts/Misc/ILinkParser.h"

namespace Corvane::Launcher {

// The launcher's own link parser: a link whose extension is a video file's plays in the launcher ("video" icon);
// anything else opens outside it, with an icon guessed from how the link begins. Links come from the content
// server, so Open hands only web and store addresses to the platform and refuses the rest with a line.
class DefaultLinkParser : public ILinkParser, public std::enable_shared_from_this<DefaultLinkParser> {
public:
    static constexpr const char* TAG = "DefaultLinkParser";
    static constexpr const char* GOOGLE_PLAY_PREFIX = "http://play.google.com/store";
    static constexpr const char* STEAM_PREFIX = "https://store.steampowered.com";
    static constexpr const char* EPIC_PREFIX = "https://www.epicgames.com/store";

    // The open action calls Open through this parser's own slot, so a subclass's Open applies. A parser held by a
    // shared pointer stays alive for its actions; any other must outlive them.
    ParsedLink Parse(const std::string& uri) override;
    virtual void Open(const std::string& uri);

    static std::string TryGuessIcon(std::string_view uri);
    // The text after the last "." (the whole link when it has none), in lower case.
    static std::string Extension(std::string_view uri);
    static bool IsVideoExtension(std::string_view extension);
    // http, https and the store schemes (market, itms, itms-apps), without spaces or control characters.
    static bool MayOpen(std::string_view uri);
};

}  // namespace Corvane::Launcher
