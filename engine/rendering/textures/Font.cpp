#include "engine/rendering/textures/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/platform/Files.h"
#include "engine/rendering/textures/Texture2D.h"

namespace engine {
namespace {

// Latin-1, the Latin letters of the other European languages, and typographic punctuation.
struct CodeRange {
    uint32_t first;
    int count;
};
constexpr CodeRange RANGES[] = {{32, 224}, {0x100, 0x180}, {0x2010, 0x20}};

uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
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

struct Font::Packed {
    int size = 0;
    int atlasSize = 0;
    std::vector<stbtt_packedchar> chars[std::size(RANGES)];
    std::unique_ptr<Texture2D> atlas;

    const stbtt_packedchar* Find(uint32_t cp) const {
        for (size_t r = 0; r < std::size(RANGES); ++r)
            if (cp >= RANGES[r].first && cp < RANGES[r].first + RANGES[r].count) return &chars[r][cp - RANGES[r].first];
        return nullptr;
    }
};

Font::Font(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)), info_(std::make_unique<stbtt_fontinfo>()) {
    ok_ = !bytes_.empty() && stbtt_InitFont(info_.get(), bytes_.data(), stbtt_GetFontOffsetForIndex(bytes_.data(), 0)) != 0;
}

Font::~Font() = default;

Font& Font::Default() {
    static Font font = [] {
        std::vector<uint8_t> bytes;
        const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (!ReadFileBytes(file, bytes)) Logger::Error(std::string("The GUI font ") + file + " is missing; text will not show.");
        return Font(std::move(bytes));
    }();
    return font;
}

float Font::LineHeight(int pixelSize) const {
    if (!ok_) return 0.0f;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
    return (ascent - descent + gap) * stbtt_ScaleForPixelHeight(info_.get(), static_cast<float>(pixelSize));
}

float Font::Ascent(int pixelSize) const {
    if (!ok_) return 0.0f;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
    return ascent * stbtt_ScaleForPixelHeight(info_.get(), static_cast<float>(pixelSize));
}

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
    const Packed& packed = PackedFor(pixelSize);
    const float lineHeight = LineHeight(pixelSize), ascent = Ascent(pixelSize);
    const float inv = 1.0f / static_cast<float>(packed.atlasSize);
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
        while (end < text.size() && text[end] != '\n' && (end == i || text[end] != ' ')) {
            wordWidth += Advance(text[end], end + 1 < text.size() ? text[end + 1] : 0, scale);
            ++end;
        }
        if (maxWidth > 0.0f && pen > 0.0f && pen + wordWidth > maxWidth + 0.5f) {
            lines.back().width = pen;
            lines.emplace_back();
            pen = 0.0f;
            if (text[i] == ' ') ++i;  // the break eats the space
            continue;
        }
        const float top = (lines.size() - 1) * lineHeight;
        for (size_t k = i; k < end; ++k) {
            if (const stbtt_packedchar* c = packed.Find(text[k]); c && text[k] != ' ') {
                Quad q;
                q.position = {pen + c->xoff, top + ascent + c->yoff, c->xoff2 - c->xoff, c->yoff2 - c->yoff};
                // The atlas is stored bottom row first.
                q.uv = {c->x0 * inv, 1.0f - c->y1 * inv, (c->x1 - c->x0) * inv, (c->y1 - c->y0) * inv};
                lines.back().quads.push_back(q);
            }
            pen += Advance(text[k], k + 1 < text.size() ? text[k + 1] : 0, scale);
        }
        i = end;
    }
    lines.back().width = pen;
    return lines;
}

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

float Font::LineWidth(std::string_view utf8, int pixelSize) const {
    if (!ok_ || pixelSize <= 0) return 0.0f;
    const float scale = stbtt_ScaleForPixelHeight(info_.get(), static_cast<float>(pixelSize));
    const std::vector<uint32_t> text = Decode(utf8);
    float pen = 0.0f;
    for (size_t k = 0; k < text.size(); ++k)
        if (text[k] != '\n') pen += Advance(text[k], k + 1 < text.size() ? text[k + 1] : 0, scale);
    return pen;
}

const Font::Packed& Font::PackedFor(int pixelSize) const {
    auto& slot = packed_[pixelSize];
    if (slot) return *slot;
    slot = std::make_unique<Packed>();
    Packed& p = *slot;
    p.size = pixelSize;
    p.atlasSize = pixelSize <= 20 ? 512 : pixelSize <= 48 ? 1024 : 2048;
    std::vector<unsigned char> coverage(static_cast<size_t>(p.atlasSize) * p.atlasSize);
    stbtt_pack_context context;
    stbtt_PackBegin(&context, coverage.data(), p.atlasSize, p.atlasSize, 0, 1, nullptr);
    // Horizontal oversampling keeps small text crisp when it lands between pixels.
    stbtt_PackSetOversampling(&context, pixelSize <= 32 ? 2 : 1, 1);
    stbtt_pack_range ranges[std::size(RANGES)];
    for (size_t r = 0; r < std::size(RANGES); ++r) {
        p.chars[r].resize(RANGES[r].count);
        ranges[r] = {};
        ranges[r].font_size = static_cast<float>(pixelSize);
        ranges[r].first_unicode_codepoint_in_range = static_cast<int>(RANGES[r].first);
        ranges[r].num_chars = RANGES[r].count;
        ranges[r].chardata_for_range = p.chars[r].data();
    }
    if (!stbtt_PackFontRanges(&context, bytes_.data(), 0, ranges, static_cast<int>(std::size(RANGES))))
        Logger::Warning("Some glyphs of size " + std::to_string(pixelSize) + " did not fit the font atlas.");
    stbtt_PackEnd(&context);
    p.atlas = std::make_unique<Texture2D>(p.atlasSize, p.atlasSize);
    p.atlas->name = "Font atlas " + std::to_string(pixelSize);
    p.atlas->wrapMode = TextureWrapMode::Clamp;
    std::vector<Color32> pixels(coverage.size());
    for (int y = 0; y < p.atlasSize; ++y)
        for (int x = 0; x < p.atlasSize; ++x)
            pixels[static_cast<size_t>(p.atlasSize - 1 - y) * p.atlasSize + x] = {
                255, 255, 255, coverage[static_cast<size_t>(y) * p.atlasSize + x]};
    p.atlas->SetPixels32(pixels);
    p.atlas->Apply();
    return p;
}

Texture2D* Font::Atlas(int pixelSize) const { return ok_ && pixelSize > 0 ? PackedFor(pixelSize).atlas.get() : nullptr; }

}  // namespace engine
