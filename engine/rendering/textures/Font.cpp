/*
 * Measures UTF-8 text and lays it out as textured quads with stb_truetype, keeping the drawn
 * glyphs in an atlas by pixel size and code point. Layout decodes the text, adds the glyphs the
 * atlas lacks, then moves a pen along word by word; Measure and LineWidth add up the same advances
 * without touching the atlas. When the font could not be loaded, ok_ is false and these return
 * empty or zero results before reaching stb_truetype.
 */
#include "engine/rendering/textures/Font.h"

#include <stb_truetype.h>

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Files.h"
#include "engine/rendering/textures/GlyphAtlas.h"

namespace engine {
namespace {

// Latin-1, the Latin letters of the other European languages, and typographic punctuation: always drawn.
struct CodeRange {
    uint32_t first;
    int count;
};
// First code point and count, the end not included: U+0020 to U+00FF, U+0100 to U+027F and U+2010
// to U+202F.
constexpr CodeRange RANGES[] = {{32, 224}, {0x100, 0x180}, {0x2010, 0x20}};

// Reads one code point and moves i past it; i must be below s.size(). A stray continuation byte or
// a broken sequence gives U+FFFD, and the byte that broke it is not consumed, so decoding picks up
// again there.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits. For C3 A9 the mask is 1F, leaving 3; shifted by six and
    // joined with 29 this gives E9, an e with an acute accent.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

std::vector<uint32_t> Decode(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(NextCodepoint(s, i));
    return out;
}

}  // namespace

Font::Font(std::vector<uint8_t> bytes)
    : bytes_(std::move(bytes)), info_(std::make_unique<stbtt_fontinfo>()), atlas_(std::make_unique<GlyphAtlas>()) {
    // stb_truetype keeps pointing into bytes_ after this, so the buffer must live and stay
    // unchanged as long as info_ is used. The empty check comes first because the offset lookup
    // reads the data.
    ok_ = !bytes_.empty() &&
          stbtt_InitFont(info_.get(), bytes_.data(), stbtt_GetFontOffsetForIndex(bytes_.data(), 0)) != 0;
}

Font::~Font() = default;

void Font::ForgetGlyphs() { atlas_ = std::make_unique<GlyphAtlas>(); }

Font& Font::Default() {
    // Runs once; a missing file is logged here and leaves a font whose ok_ is false.
    static Font font = [] {
        std::vector<uint8_t> bytes;
        const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (!ReadFileBytes(file, bytes))
            Logger::Error(std::string("The GUI font ") + file + " is missing; text will not show.");
        return Font(std::move(bytes));
    }();
    // Registered once as well. The callback drops the glyphs but keeps the parsed font.
    [[maybe_unused]] static const bool reset = ProcessState::Register([] { Default().ForgetGlyphs(); });
    return font;
}

float Font::LineHeight(int pixelSize) const {
    if (!ok_) return 0.0f;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
    // descent is normally negative, so subtracting it adds the depth below the baseline. The scale
    // makes ascent minus descent equal pixelSize: with 1900, -500 and a gap of 120, size 20 gives
    // 21.
    return (ascent - descent + gap) * stbtt_ScaleForPixelHeight(info_.get(), static_cast<float>(pixelSize));
}

float Font::Ascent(int pixelSize) const {
    if (!ok_) return 0.0f;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
    return ascent * stbtt_ScaleForPixelHeight(info_.get(), static_cast<float>(pixelSize));
}

// A next of 0 means no neighbour, and so no kerning.
float Font::Advance(uint32_t cp, uint32_t next, float scale) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info_.get(), static_cast<int>(cp), &advance, &bearing);
    float a = advance * scale;
    if (next) a += stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(cp), static_cast<int>(next)) * scale;
    return a;
}

std::vector<Font::Line> Font::Layout(std::string_view utf8, int pixelSize, float maxWidth) const {
    std::vector<Line> lines(1);
    if (!ok_ || pixelSize <= 0) return lines;
    const float scale = stbtt_ScaleForPixelHeight(info_.get(), static_cast<float>(pixelSize));
    const std::vector<uint32_t> text = Decode(utf8);
    // The glyphs not on the pages yet, drawn there in one go.
    std::vector<int> missing;
    // Repeated characters can be listed more than once, since nothing reaches the atlas until the
    // loop is over.
    for (uint32_t cp : text)
        if (cp != ' ' && cp != '\n' && !atlas_->Find(pixelSize, cp) && Drawable(cp))
            missing.push_back(static_cast<int>(cp));
    atlas_->Add(*info_, pixelSize, missing);
    const float lineHeight = LineHeight(pixelSize), ascent = Ascent(pixelSize);
    // Word by word: a word that would pass maxWidth goes to a new line (unless it starts the line).
    size_t i = 0;
    float pen = 0.0f;
    while (i < text.size()) {
        if (text[i] == '\n') {
            lines.back().width = pen;
            lines.emplace_back();
            pen = 0.0f;
            ++i;
            continue;
        }
        size_t end = i;
        float wordWidth = 0.0f;
        // A word takes its leading space along: "ab cd" splits into "ab" and " cd". The first
        // character is accepted even when it is a space, so each pass moves forward.
        while (end < text.size() && text[end] != '\n' && (end == i || text[end] != ' ')) {
            wordWidth += Advance(text[end], end + 1 < text.size() ? text[end + 1] : 0, scale);
            ++end;
        }
        // The pen test lets a word wider than maxWidth stand alone on its line instead of breaking
        // forever. With a width of 100, a word of 30 at pen 80 wraps, while one ending at 100.4
        // still fits.
        if (maxWidth > 0.0f && pen > 0.0f && pen + wordWidth > maxWidth + 0.5f) {
            lines.back().width = pen;
            lines.emplace_back();
            pen = 0.0f;
            if (text[i] == ' ') ++i;  // the break eats the space
            continue;
        }
        // Quad positions include the offset of their line, so callers must not add the line height
        // again.
        const float top = (lines.size() - 1) * lineHeight;
        for (size_t k = i; k < end; ++k) {
            if (const GlyphAtlas::Glyph* g = text[k] != ' ' ? atlas_->Find(pixelSize, text[k]) : nullptr;
                g && g->page) {
                Quad q;
                q.position = {pen + g->box.x, top + ascent + g->box.y, g->box.width, g->box.height};
                q.uv = g->uv;
                q.texture = g->page;
                lines.back().quads.push_back(q);
            }
            // Advances for spaces and glyphs without a page too, so they leave a gap instead of
            // pulling the text together.
            pen += Advance(text[k], k + 1 < text.size() ? text[k + 1] : 0, scale);
        }
        i = end;
    }
    lines.back().width = pen;
    return lines;
}

// Breaks only at newlines, without wrapping. Empty text still measures one line high, and both
// sizes are rounded up to whole pixels.
Vector2 Font::Measure(std::string_view utf8, int pixelSize) const {
    if (!ok_ || pixelSize <= 0) return {};
    const float scale = stbtt_ScaleForPixelHeight(info_.get(), static_cast<float>(pixelSize));
    const std::vector<uint32_t> text = Decode(utf8);
    float widest = 0.0f, pen = 0.0f;
    int lines = 1;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n') {
            widest = std::max(widest, pen);
            pen = 0.0f;
            ++lines;
            continue;
        }
        pen += Advance(text[k], k + 1 < text.size() && text[k + 1] != '\n' ? text[k + 1] : 0, scale);
    }
    return {std::ceil(std::max(widest, pen)), std::ceil(lines * LineHeight(pixelSize))};
}

// The width is not rounded. Newlines are skipped without resetting the pen, so several lines would
// add up to one width.
float Font::LineWidth(std::string_view utf8, int pixelSize) const {
    if (!ok_ || pixelSize <= 0) return 0.0f;
    const float scale = stbtt_ScaleForPixelHeight(info_.get(), static_cast<float>(pixelSize));
    const std::vector<uint32_t> text = Decode(utf8);
    float pen = 0.0f;
    for (size_t k = 0; k < text.size(); ++k)
        if (text[k] != '\n') pen += Advance(text[k], k + 1 < text.size() ? text[k + 1] : 0, scale);
    return pen;
}

bool Font::Drawable(uint32_t cp) const {
    for (const CodeRange& r : RANGES)
        if (cp >= r.first && cp < r.first + r.count) return true;
    // Glyph index 0 is the font's missing glyph. The upper bound is the end of Unicode, which a
    // malformed four-byte sequence can decode past. Layout checks ok_ before calling this, as
    // info_ must be initialised.
    return cp <= 0x10FFFF && stbtt_FindGlyphIndex(info_.get(), static_cast<int>(cp)) != 0;
}

}  // namespace engine
