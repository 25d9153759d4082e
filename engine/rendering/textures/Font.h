#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

struct stbtt_fontinfo;

namespace engine {

class GlyphAtlas;
class Texture2D;

// A TrueType font read with stb_truetype: text measured and laid out in pixels, each glyph drawn on first use
// onto the font's glyph pages (one channel, coverage as alpha, every size sharing them). The default font is
// DejaVu Sans.
class Font {
public:
    // The font file's bytes; Ok() is false when they are not a font.
    explicit Font(std::vector<uint8_t> bytes);
    ~Font();

    // DejaVu Sans from the system's fonts; a font that is not Ok() when it is missing (text then takes no room).
    static Font& Default();
    static constexpr int DEFAULT_SIZE = 16;

    bool Ok() const { return ok_; }
    // Pixels from one line's top to the next.
    float LineHeight(int pixelSize) const;
    float Ascent(int pixelSize) const;
    // The width of the widest line and the height of all lines.
    Vector2 Measure(std::string_view utf8, int pixelSize) const;
    // The exact advance of a text on one line (line breaks ignored), not rounded up: pieces of a line measured
    // apart add up to the line.
    float LineWidth(std::string_view utf8, int pixelSize) const;

    // One glyph placed on the page: where (pixels, y down from the text's top), on which glyph page and where there.
    struct Quad {
        Rect position;
        Rect uv;  // 0..1 in the page, bottom-left origin
        Texture2D* texture = nullptr;
    };
    struct Line {
        float width = 0.0f;
        std::vector<Quad> quads;  // x from the line's start
    };
    // Lays text out in lines broken at "\n" and, when maxWidth > 0, at spaces before a word would pass it.
    std::vector<Line> Layout(std::string_view utf8, int pixelSize, float maxWidth) const;
    // The glyph pages (for inspection).
    const GlyphAtlas& Glyphs() const { return *atlas_; }

private:
    float Advance(uint32_t codepoint, uint32_t next, float scale) const;
    // Whether a codepoint gets a picture: the Latin letters and punctuation always (the missing-glyph box where
    // the font lacks one), anything else the font has.
    bool Drawable(uint32_t codepoint) const;

    std::vector<uint8_t> bytes_;
    std::unique_ptr<::stbtt_fontinfo> info_;
    bool ok_ = false;
    std::unique_ptr<GlyphAtlas> atlas_;
};

}  // namespace engine
