#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/canvas/UiGeometry.h"
#include "engine/ui/text/UiFonts.h"

namespace engine {

class Font;

// Wrap: lines break at spaces before a word would pass the width; Overflow: lines run on.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
inline constexpr EnumName<HorizontalWrapMode> HORIZONTAL_WRAP_MODE_NAMES[] = {
    {HorizontalWrapMode::Wrap, "Wrap"}, {HorizontalWrapMode::Overflow, "Overflow"}};
// Truncate: lines that do not fit the height are left out; Overflow: all lines show.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
inline constexpr EnumName<VerticalWrapMode> VERTICAL_WRAP_MODE_NAMES[] = {{VerticalWrapMode::Truncate, "Truncate"},
                                                                          {VerticalWrapMode::Overflow, "Overflow"}};

struct TextGenerationSettings {
    std::string font = UiFonts::DEFAULT_FAMILY;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    // <b>, <i>, <size=N>, <color=#rrggbb[aa]> or <color=name>, each closed by its </...>.
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // The box the text is set in; a zero width never wraps, a zero height never truncates.
    Vector2 generationExtents;
    // The point of the box at the origin.
    Vector2 pivot{0.5f, 0.5f};
    engine::Color color = engine::Color::White();
    // Screen pixels per unit: glyphs are rasterised at that density and placed on whole pixels.
    float scaleFactor = 1.0f;
};

// Lays out text in lines and makes its glyph geometry; measures the room a text needs.
class TextGenerator {
public:
    // Lays the text out; its geometry is in the box's space (the pivot at the origin, y up).
    void Populate(std::string_view text, const TextGenerationSettings& settings);
    // The widest line without wrapping, and the height of the lines wrapped at the settings' width, in units.
    // An empty text measures 0 x 0.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    const UiGeometry& Geometry() const { return geometry_; }
    int LineCount() const { return lineCount_; }
    // The laid-out block's size (all lines, before truncation).
    Vector2 Size() const { return size_; }

private:
    struct Piece {
        std::string text;
        FontStyle style = FontStyle::Normal;
        int size = 0;
        engine::Color color;
        bool space = false;
        bool newline = false;
        float width = 0.0f;
    };
    struct Line {
        std::vector<int> pieces;
        float width = 0.0f;  // trailing spaces not counted
        float height = 0.0f;
        float ascent = 0.0f;
    };
    void Parse(std::string_view text, const TextGenerationSettings& s);
    // The family's face for a style, looked up once per layout.
    const Font& FontFor(FontStyle style);
    void Break(const TextGenerationSettings& s, bool wrap);

    std::string family_;
    const Font* faces_[4] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<Piece> pieces_;
    std::vector<Line> lines_;
    UiGeometry geometry_;
    Vector2 size_;
    int lineCount_ = 0;
};

}  // namespace engine
