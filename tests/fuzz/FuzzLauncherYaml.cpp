// Feeds arbitrary text to the launcher's content document reader, as a root document and as a node document: it
// reads records or throws its one error, never anything else, however the text nests or aliases; every variant
// it reads builds a game and a news item or is refused for having no texts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Logger.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Downloadable/InitData.h"
#include "launcher/Scripts/Downloadable/News.h"
#include "launcher/Scripts/Downloadable/RawData.h"
#include "launcher/Scripts/Misc/Utils.h"

using namespace Corvane::Launcher;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Logger::SetEchoToStderr(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Utils::Deserialize<InitData>(text, "root");
    } catch (const std::runtime_error& e) {
        if (std::string_view(e.what()).substr(0, 4) != "root") __builtin_trap();  // the error names its document
    }
    std::optional<std::vector<RawData>> variants;
    try {
        variants = Utils::Deserialize<std::vector<RawData>>(text, "node");
    } catch (const std::runtime_error& e) {
        if (std::string_view(e.what()).substr(0, 4) != "node") __builtin_trap();
        return 0;
    }
    if (!variants) return 0;
    for (RawData& variant : *variants) {
        variant.uri = "http://content.invalid/v2/node";
        const bool hasText = variant.text.has_value();
        try {
            auto game = std::make_shared<Game>("node", variant, false, 0);
            auto news = std::make_shared<News>("node", variant, game, 0);
            if (!hasText) __builtin_trap();
        } catch (const std::runtime_error&) {
            if (hasText) __builtin_trap();
        }
    }
    return 0;
}
