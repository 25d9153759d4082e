#pragma once

#include <functional>
#include <string>

namespace Corvane::Launcher {

// Where a link goes: outside the launcher, or into its own video viewer.
enum class LinkType : int { Browser = 0, EmbeddedVideo = 1 };

// A link as a parser classified it: its kind, the key of the icon shown beside it, and what opens it.
struct ParsedLink {
    LinkType type = LinkType::Browser;
    std::string icon;
    std::function<void()> open;
};

class ILinkParser {
public:
    virtual ~ILinkParser() = default;
    virtual ParsedLink Parse(const std::string& uri) = 0;
};

}  // namespace Corvane::Launcher
