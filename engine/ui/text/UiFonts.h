#pragma once

#include "engine/registry/EnumNames.h"

#include <string>
#include <string_view>

namespace engine {

class Font;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
inline constexpr EnumName<FontStyle> FONT_STYLE_NAMES[] = {{FontStyle::Normal, "Normal"},
                                                           {FontStyle::Bold, "Bold"},
                                                           {FontStyle::Italic, "Italic"},
                                                           {FontStyle::BoldAndItalic, "BoldAndItalic"}};

// The fonts texts are set in, by family name and style: the DejaVu families the system has ("DejaVu Sans",
// "DejaVu Serif", "DejaVu Sans Mono", and their condensed forms). An unknown family is logged once and set in
// DejaVu Sans; each font file is read once.
class UiFonts {
public:
    static constexpr const char* DEFAULT_FAMILY = "DejaVu Sans";
    static Font& Get(std::string_view family, FontStyle style);
    // The file a family and style are read from (empty for an unknown family).
    static std::string FileFor(std::string_view family, FontStyle style);
};

}  // namespace engine
