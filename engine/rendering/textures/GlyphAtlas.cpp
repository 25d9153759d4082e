#include "engine/rendering/textures/GlyphAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Logger.h"
#include "engine/rendering/textures/Texture2D.h"

namespace engine {
namespace {

// Glyph places and sizes are whole blocks of this many texels; the white block is one.
constexpr int ALIGN = 4;
constexpr int WHITE_BLOCK = ALIGN;

// Every live page's white block, for WhiteUv.
std::unordered_map<const Texture2D*, Vector2>& WhiteBlocks() {
    static std::unordered_map<const Texture2D*, Vector2> blocks;
    return blocks;
}

}  // namespace

struct GlyphAtlas::Page {
    std::vector<unsigned char> coverage;  // top row first, as the rasteriser writes
    stbtt_pack_context context{};
    std::unique_ptr<Texture2D> texture;

    Page() : coverage(static_cast<size_t>(PAGE_SIZE) * PAGE_SIZE), texture(std::make_unique<Texture2D>()) {
        stbtt_PackBegin(&context, coverage.data(), PAGE_SIZE, PAGE_SIZE, 0, 1, nullptr);
        // The white block takes the first place on the page.
        stbrp_rect white{};
        white.w = white.h = WHITE_BLOCK;
        stbrp_pack_rects(static_cast<stbrp_context*>(context.pack_info), &white, 1);
        for (int y = 0; y < WHITE_BLOCK; ++y)
            std::memset(&coverage[static_cast<size_t>(white.y + y) * PAGE_SIZE + white.x], 255, WHITE_BLOCK);
        const float middle = WHITE_BLOCK * 0.5f;
        WhiteBlocks()[texture.get()] = {(white.x + middle) / PAGE_SIZE, 1.0f - (white.y + middle) / PAGE_SIZE};
        texture->wrapMode = TextureWrapMode::Clamp;
    }
    ~Page() {
        WhiteBlocks().erase(texture.get());
        stbtt_PackEnd(&context);
    }
    // The texture takes the coverage, bottom row first.
    void Upload() {
        std::vector<uint8_t> rows(coverage.size());
        for (int y = 0; y < PAGE_SIZE; ++y)
            std::memcpy(&rows[static_cast<size_t>(PAGE_SIZE - 1 - y) * PAGE_SIZE],
                        &coverage[static_cast<size_t>(y) * PAGE_SIZE], PAGE_SIZE);
        texture->SetAlpha8(PAGE_SIZE, PAGE_SIZE, std::move(rows));
    }
};

GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas::Page& GlyphAtlas::NewPage() {
    pages_.push_back(std::make_unique<Page>());
    pages_.back()->texture->name = "Glyph page " + std::to_string(pages_.size());
    return *pages_.back();
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(int pixelSize, uint32_t codepoint) const {
    auto it = glyphs_.find(Key(pixelSize, codepoint));
    return it == glyphs_.end() ? nullptr : &it->second;
}

void GlyphAtlas::Add(const stbtt_fontinfo& font, int pixelSize, const std::vector<int>& codepoints) {
    std::vector<int> left;
    for (int cp : codepoints)
        if (cp >= 0 && !glyphs_.count(Key(pixelSize, static_cast<uint32_t>(cp))) &&
            std::find(left.begin(), left.end(), cp) == left.end())
            left.push_back(cp);
    if (left.empty() || pixelSize <= 0) return;
    std::vector<stbtt_packedchar> chars;
    std::vector<stbrp_rect> rects;
    // What the last page cannot take goes onto a new one.
    for (int attempt = 0; attempt < 2 && !left.empty(); ++attempt) {
        Page& page = attempt == 0 && !pages_.empty() ? *pages_.back() : NewPage();
        // Horizontal oversampling keeps small text crisp when it lands between pixels.
        stbtt_PackSetOversampling(&page.context, pixelSize <= 32 ? 2 : 1, 1);
        chars.assign(left.size(), stbtt_packedchar{});
        rects.assign(left.size(), stbrp_rect{});
        stbtt_pack_range range{};
        range.font_size = static_cast<float>(pixelSize);
        range.array_of_unicode_codepoints = left.data();
        range.num_chars = static_cast<int>(left.size());
        range.chardata_for_range = chars.data();
        const int n = stbtt_PackFontRangesGatherRects(&page.context, &font, &range, 1, rects.data());
        // Places in whole blocks of ALIGN texels, so each glyph lies the same way in the pages' smaller mipmap
        // levels wherever it lands: a text looks the same whatever was drawn onto the page before it.
        for (int i = 0; i < n; ++i) {
            rects[i].w = static_cast<stbrp_coord>((rects[i].w + ALIGN - 1) / ALIGN * ALIGN);
            rects[i].h = static_cast<stbrp_coord>((rects[i].h + ALIGN - 1) / ALIGN * ALIGN);
        }
        stbtt_PackFontRangesPackRects(&page.context, rects.data(), n);
        stbtt_PackFontRangesRenderIntoRects(&page.context, &font, &range, 1, rects.data());
        std::vector<int> next;
        bool drawn = false;
        for (int i = 0; i < n; ++i) {
            if (!rects[i].was_packed) {
                next.push_back(left[i]);
                continue;
            }
            const stbtt_packedchar& c = chars[i];
            Glyph& g = glyphs_[Key(pixelSize, static_cast<uint32_t>(left[i]))];
            if (c.x1 <= c.x0 || c.y1 <= c.y0) continue;  // nothing to see
            constexpr float inv = 1.0f / PAGE_SIZE;
            g.page = page.texture.get();
            g.box = {c.xoff, c.yoff, c.xoff2 - c.xoff, c.yoff2 - c.yoff};
            // The page is stored bottom row first.
            g.uv = {c.x0 * inv, 1.0f - c.y1 * inv, (c.x1 - c.x0) * inv, (c.y1 - c.y0) * inv};
            drawn = true;
        }
        if (drawn) page.Upload();
        left = std::move(next);
    }
    for (int cp : left) {
        glyphs_[Key(pixelSize, static_cast<uint32_t>(cp))] = {};
        Logger::Warning("The glyph " + std::to_string(cp) + " of size " + std::to_string(pixelSize) +
                        " is larger than a glyph page and does not show.");
    }
}

bool GlyphAtlas::WhiteUv(const Texture2D* texture, Vector2& uv) {
    auto it = WhiteBlocks().find(texture);
    if (it == WhiteBlocks().end()) return false;
    uv = it->second;
    return true;
}

}  // namespace engine
