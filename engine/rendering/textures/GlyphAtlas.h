#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

struct stbtt_fontinfo;

namespace engine {

class Texture2D;

// The glyph pictures of one font: every pixel size on shared one-channel pages, each glyph drawn the first time a
// text needs it (a text shows only what it uses, and nothing is baked ahead). Every page also keeps a small white
// block, so plain white drawing can join a batch that samples the page.
class GlyphAtlas {
public:
    static constexpr int PAGE_SIZE = 1024;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Glyph {
        Texture2D* page = nullptr;  // null: nothing to draw (an empty glyph, or one larger than a page)
        Rect box;                   // pixels from the pen on the baseline, y down
        Rect uv;                    // 0..1 in the page, bottom-left origin
    };
    // Draws onto the pages the glyphs of these codepoints at that pixel size that are not there yet, all in one
    // update of each page touched. A codepoint the font lacks gets the font's missing-glyph box.
    void Add(const stbtt_fontinfo& font, int pixelSize, const std::vector<int>& codepoints);
    // A glyph Add has drawn (null when it was never asked for).
    const Glyph* Find(int pixelSize, uint32_t codepoint) const;
    size_t PageCount() const { return pages_.size(); }

    // The middle of a glyph page's white block; false when the texture is not a glyph page.
    static bool WhiteUv(const Texture2D* texture, Vector2& uv);

private:
    struct Page;
    Page& NewPage();
    static uint64_t Key(int pixelSize, uint32_t codepoint) {
        return (static_cast<uint64_t>(pixelSize) << 21) | codepoint;
    }

    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace engine
