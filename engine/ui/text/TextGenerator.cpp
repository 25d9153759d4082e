/*
 * Turns a text with tags into positioned glyph rectangles, or into just its size. Parse cuts the
 * text into pieces of one style, size and colour, each a word, a run of spaces or a newline, and
 * measures them; Break shares the pieces out into lines; Populate aligns the lines in the box and
 * emits the glyphs. Measuring and drawing both run Parse and then Break afresh, so pieces_ and
 * lines_ hold the last call's text. Fonts are asked in whole pixels at the scale factor and their
 * answers divided back into units.
 */
#include "engine/ui/text/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/rendering/textures/Font.h"
#include "engine/rendering/textures/Texture2D.h"

namespace engine {
namespace {

// "ff8000" gives 255, 128 and 0, so about (1, 0.5, 0), with alpha 1 because six digits name none.
// `out` is written only on success.
bool ParseHexColor(std::string_view hex, engine::Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned value[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        char buffer[3] = {hex[i * 2], hex[i * 2 + 1], 0};
        char* end = nullptr;
        value[i] = static_cast<unsigned>(std::strtoul(buffer, &end, 16));
        if (end != buffer + 2) return false;
    }
    out = engine::Color(value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f);
    return true;
}

// Takes #hex or a listed name in lower case, quoted or not; on false the caller leaves the tag in
// the text.
bool ParseColor(std::string_view v, engine::Color& out) {
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') return ParseHexColor(v.substr(1), out);
    struct Named {
        const char* name;
        engine::Color color;
    };
    static const Named NAMES[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},       {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
    };
    for (const Named& n : NAMES)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

FontStyle WithBold(FontStyle s, bool on) {
    const int bits = (static_cast<int>(s) & ~1) | (on ? 1 : 0);
    return static_cast<FontStyle>(bits);
}

FontStyle WithItalic(FontStyle s, bool on) {
    const int bits = (static_cast<int>(s) & ~2) | (on ? 2 : 0);
    return static_cast<FontStyle>(bits);
}

int PixelSize(int size, float scale) { return std::max(1, static_cast<int>(std::lround(size * scale))); }

}  // namespace

// Each of the four bold and italic mixes is looked up once and kept until Parse meets another
// family.
const Font& TextGenerator::FontFor(FontStyle style) {
    const int i = static_cast<int>(style) & 3;
    if (!faces_[i]) faces_[i] = &UiFonts::Get(family_, style);
    return *faces_[i];
}

void TextGenerator::Parse(std::string_view text, const TextGenerationSettings& s) {
    pieces_.clear();
    if (s.font != family_) {
        family_ = s.font;
        for (const Font*& f : faces_) f = nullptr;
    }
    const float scale = s.scaleFactor > 0.0f ? s.scaleFactor : 1.0f;
    // Counted, so nested tags close one level at a time: after two opening bold tags, one closing
    // tag still leaves the text bold.
    int bold = 0, italic = 0;
    // The bottom entries are the text's own size and colour and are never popped, so a stray
    // closing tag changes nothing.
    std::vector<int> sizes{s.fontSize};
    std::vector<engine::Color> colors{s.color};
    const bool baseBold = static_cast<int>(s.fontStyle) & 1, baseItalic = static_cast<int>(s.fontStyle) & 2;
    auto style = [&] {
        return WithItalic(WithBold(FontStyle::Normal, baseBold || bold > 0), baseItalic || italic > 0);
    };
    std::string word;
    bool wordIsSpace = false;
    auto flush = [&] {
        if (word.empty()) return;
        Piece p;
        p.text = word;
        p.style = style();
        p.size = sizes.back();
        p.color = colors.back();
        p.space = wordIsSpace;
        const Font& font = FontFor(p.style);
        // Measured at the pixel size it will be drawn in, then brought back to units, so layout
        // and drawing agree on widths.
        p.width = font.LineWidth(p.text, PixelSize(p.size, scale)) / scale;
        pieces_.push_back(std::move(p));
        word.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<' && s.richText) {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                engine::Color color;
                // atoi gives 0 for a size that is not a number, so such a tag is not known and
                // stays in the text.
                const int size = tag.rfind("size=", 0) == 0 ? std::atoi(std::string(tag.substr(5)).c_str()) : 0;
                const bool isColor = tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), color);
                const bool known = tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || size > 0 ||
                                   tag == "/size" || isColor || tag == "/color";
                if (known) {
                    // The text so far keeps the style it was written in.
                    flush();
                    if (tag == "b") ++bold;
                    else if (tag == "/b") bold = std::max(0, bold - 1);
                    else if (tag == "i") ++italic;
                    else if (tag == "/i") italic = std::max(0, italic - 1);
                    else if (size > 0) sizes.push_back(size);
                    else if (tag == "/size") {
                        if (sizes.size() > 1) sizes.pop_back();
                    } else if (isColor) {
                        // The text's alpha fades tagged colours too: at 0.5, an opaque tag colour
                        // comes out at 0.5.
                        color.a *= s.color.a;
                        colors.push_back(color);
                    } else if (colors.size() > 1) {
                        colors.pop_back();
                    }
                    i = close;
                    continue;
                }
            }
        }
        if (c == '\n') {
            flush();
            // Carries size and style so that a blank line gets the height of the text around it.
            Piece p;
            p.newline = true;
            p.size = sizes.back();
            p.style = style();
            pieces_.push_back(std::move(p));
            continue;
        }
        // Dropped, so a carriage return and line feed pair makes one break.
        if (c == '\r') continue;
        const bool space = c == ' ';
        // A piece is all spaces or has none, as Break treats the two differently. Cuts fall only
        // at ASCII characters, so UTF-8 sequences stay whole.
        if (!word.empty() && space != wordIsSpace) flush();
        wordIsSpace = space;
        word += c;
    }
    flush();
}

void TextGenerator::Break(const TextGenerationSettings& s, bool wrap) {
    lines_.clear();
    const float scale = s.scaleFactor > 0.0f ? s.scaleFactor : 1.0f;
    // 0 means no limit, also when wrapping is asked for in a box without width.
    const float maxWidth = wrap ? s.generationExtents.x : 0.0f;
    auto metrics = [&](Line& line, const Piece& p) {
        const Font& font = FontFor(p.style);
        const int px = PixelSize(p.size, scale);
        line.height = std::max(line.height, font.LineHeight(px) / scale);
        line.ascent = std::max(line.ascent, font.Ascent(px) / scale);
    };
    if (pieces_.empty()) return;
    lines_.emplace_back();
    float pen = 0.0f;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        Line* line = &lines_.back();
        if (p.newline) {
            metrics(*line, p);
            lines_.emplace_back();
            pen = 0.0f;
            continue;
        }
        // A width above 0 means the line already has a word, so a first word wider than the box
        // stays on its line, whole. With a limit of 100, pieces of 60, 5 and 40 reach 105, over
        // 100.5, and the last moves down; the half unit absorbs rounding.
        if (!p.space && maxWidth > 0.0f && line->width > 0.0f && pen + p.width > maxWidth + 0.5f) {
            // The spaces before the break belong to no line.
            while (!line->pieces.empty() && pieces_[line->pieces.back()].space) line->pieces.pop_back();
            lines_.emplace_back();
            // Fetched again, as growing lines_ may have moved its elements.
            line = &lines_.back();
            pen = 0.0f;
        }
        if (p.space && line->pieces.empty() && lines_.size() > 1 && i > 0 && !pieces_[i - 1].newline) continue;
        line->pieces.push_back(static_cast<int>(i));
        metrics(*line, p);
        pen += p.width;
        // `pen` counts the spaces but the width stops at the last word, so trailing spaces neither
        // widen a line nor shift its alignment.
        if (!p.space) line->width = pen;
    }
    // A line with nothing on it (an empty last line after "\n") still takes the height of the text's size.
    for (Line& line : lines_)
        if (line.height == 0.0f) {
            Piece p;
            p.size = s.fontSize;
            p.style = s.fontStyle;
            metrics(line, p);
        }
}

// Lines break only at newlines here. A widest line of 120.2 gives 121, while 120.0005 gives 120,
// so rounding noise does not add a unit.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    Parse(text, settings);
    Break(settings, false);
    float widest = 0.0f;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    // Whole units up, so a box of the preferred width never wraps the text.
    return std::ceil(widest - 1e-3f);
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    Parse(text, settings);
    Break(settings, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
    float height = 0.0f;
    // Spacing stretches the step to the next line, so the last goes without: three lines of 20 at
    // 1.5 take 30 + 30 + 20 = 80.
    for (size_t i = 0; i < lines_.size(); ++i)
        height += i + 1 < lines_.size() ? lines_[i].height * settings.lineSpacing : lines_[i].height;
    return height;
}

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    geometry_.Clear();
    const float scale = s.scaleFactor > 0.0f ? s.scaleFactor : 1.0f;
    Parse(text, s);
    Break(s, s.horizontalOverflow == HorizontalWrapMode::Wrap);
    lineCount_ = static_cast<int>(lines_.size());
    float total = 0.0f, widest = 0.0f;
    for (size_t i = 0; i < lines_.size(); ++i) {
        total += i + 1 < lines_.size() ? lines_[i].height * s.lineSpacing : lines_[i].height;
        widest = std::max(widest, lines_[i].width);
    }
    // The size of the whole text, taken before truncation drops lines.
    size_ = {widest, total};
    if (lines_.empty()) return;

    const Vector2 box = s.generationExtents;
    // Positions are relative to the pivot: a 200 x 100 box with a centred pivot has its left at
    // -100 and its top at 50.
    const float left = -s.pivot.x * box.x, top = (1.0f - s.pivot.y) * box.y;
    const int anchor = static_cast<int>(s.textAnchor);
    const int column = anchor % 3, row = anchor / 3;
    float y = top;  // the current line's top, y up
    // With 60 of text in a box of 100, the middle row starts 20 below the top and the bottom row
    // 40.
    if (row == 1) y -= (box.y - total) * 0.5f;
    if (row == 2) y -= box.y - total;
    // Rounds to whole pixels: at scale 2, 10.3 becomes 21 pixels, or 10.5.
    auto snap = [scale](float v) { return std::round(v * scale) / scale; };
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        // Truncation keeps whole lines that end inside the box.
        if (s.verticalOverflow == VerticalWrapMode::Truncate && box.y > 0.0f &&
            top - (y - line.height) > box.y + 0.5f) {
            // Counts just the lines drawn. In a box of 50, top-aligned lines of 20 end at 20, 40
            // and 60, so the third is dropped with whatever follows it.
            lineCount_ = static_cast<int>(li);
            break;
        }
        float x = left;
        if (column == 1) x += (box.x - line.width) * 0.5f;
        if (column == 2) x += box.x - line.width;
        x = snap(x);
        // One baseline for the line, from its tallest ascent, so pieces of different sizes stand
        // level.
        const float baseline = snap(y - line.ascent);
        for (int index : line.pieces) {
            const Piece& p = pieces_[index];
            if (!p.space) {
                const Font& font = FontFor(p.style);
                const int px = PixelSize(p.size, scale);
                const float ascent = font.Ascent(px);
                for (const Font::Line& l : font.Layout(p.text, px, 0.0f))
                    for (const Font::Quad& q : l.quads) {
                        geometry_.UseTexture(q.texture);
                        // Glyph boxes are in pixels, y down from the piece's top; its baseline is at `ascent`.
                        const float gx = x + q.position.x / scale;
                        const float gTop = baseline + (ascent - q.position.y) / scale;
                        const float gBottom = gTop - q.position.height / scale;
                        geometry_.AddRect({gx, gBottom}, {gx + q.position.width / scale, gTop}, q.uv.Min(), q.uv.Max(),
                                          p.color);
                    }
            }
            x += p.width;
        }
        y -= line.height * s.lineSpacing;
    }
}

}  // namespace engine
