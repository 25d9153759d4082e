/*
 * Turns a family name and a style into a font file path through a fixed table, and hands out one
 * shared font object per path. A lookup first settles the path, falling back to the default
 * family, and then either returns the GUI's own font or takes the font from a cache that is filled
 * on first request. The cache and the set of names already warned about last as long as the
 * process, while a registered reset clears only the warnings and the glyphs.
 */
#include "engine/ui/text/UiFonts.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Files.h"
#include "engine/rendering/textures/Font.h"

namespace engine {
namespace {

constexpr const char* FONT_DIR = "/usr/share/fonts/truetype/dejavu/";

struct Family {
    const char* name;
    const char* stem;
    const char* italic;  // the suffix of the slanted faces
};
constexpr Family FAMILIES[] = {
    {"DejaVu Sans", "DejaVuSans", "Oblique"},
    {"DejaVu Serif", "DejaVuSerif", "Italic"},
    {"DejaVu Sans Mono", "DejaVuSansMono", "Oblique"},
    {"DejaVu Sans Condensed", "DejaVuSansCondensed", "Oblique"},
    {"DejaVu Serif Condensed", "DejaVuSerifCondensed", "Italic"},
};

}  // namespace

std::string UiFonts::FileFor(std::string_view family, FontStyle style) {
    for (const Family& f : FAMILIES) {
        // The match is exact, including case and spaces.
        if (family != f.name) continue;
        std::string file = std::string(FONT_DIR) + f.stem;
        switch (style) {
            case FontStyle::Normal: break;
            case FontStyle::Bold: file += "-Bold"; break;
            case FontStyle::Italic: file += std::string("-") + f.italic; break;
            // For example, DejaVu Serif in this style gives DejaVuSerif-BoldItalic.ttf, and DejaVu
            // Sans gives DejaVuSans-BoldOblique.ttf.
            case FontStyle::BoldAndItalic: file += std::string("-Bold") + f.italic; break;
        }
        return file + ".ttf";
    }
    return {};
}

Font& UiFonts::Get(std::string_view family, FontStyle style) {
    static std::map<std::string, std::unique_ptr<Font>> loaded;
    static std::set<std::string> reported;
    // Each runtime says once which fonts are missing.
    // Each runtime also starts with fresh glyph pages (see Font::ForgetGlyphs).
    [[maybe_unused]] static const bool reset = ProcessState::Register([] {
        reported.clear();
        // The fonts themselves stay in the map, so references handed out earlier remain valid.
        for (auto& [file, font] : loaded) font->ForgetGlyphs();
    });
    std::string file = FileFor(family, style);
    if (file.empty()) {
        if (reported.insert(std::string(family)).second)
            Logger::Warning("The font '" + std::string(family) + "' is not installed; texts use " + DEFAULT_FAMILY +
                            ".");
        // The style is kept: an unknown family in Bold is set in DejaVuSans-Bold.ttf and shares
        // its cache entry.
        file = FileFor(DEFAULT_FAMILY, style);
    }
    // The plain face is the GUI's own font, so both share one glyph atlas per size.
    if (file == FileFor(DEFAULT_FAMILY, FontStyle::Normal)) return Font::Default();
    auto it = loaded.find(file);
    if (it == loaded.end()) {
        std::vector<uint8_t> bytes;
        if (!ReadFileBytes(file, bytes))
            Logger::Error("The font file " + file + " is missing; its texts will not show.");
        // A font is stored even when the read failed, so later requests find it and neither read
        // nor log again.
        it = loaded.emplace(file, std::make_unique<Font>(std::move(bytes))).first;
    }
    return *it->second;
}

}  // namespace engine
