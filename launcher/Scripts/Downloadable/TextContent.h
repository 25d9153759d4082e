#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Launcher {

// A content item's texts, resolved when it was built: the first is the header, the second the body. An entry is
// none when the localisation table has no text for its key.
class TextContent {
public:
    TextContent() = default;
    explicit TextContent(std::vector<std::optional<std::string>> texts) : Content(std::move(texts)) {}

    std::vector<std::optional<std::string>> Content;

    // The empty text when there is no entry (an entry itself may be none).
    std::optional<std::string> Header() const { return Content.empty() ? std::optional<std::string>("") : Content[0]; }
    std::optional<std::string> Body() const { return Content.size() < 2 ? std::optional<std::string>("") : Content[1]; }
};

}  // namespace Corvane::Launcher
