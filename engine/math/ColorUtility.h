#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace engine {

class ColorUtility {
public:
    // HTML colour notation: "#" with 3, 4, 6 or 8 hex digits (RGB, RGBA, RRGGBB, RRGGBBAA; alpha 1 when left out),
    // or a colour name (red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey,
    // gray, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta), ignoring case. False (colour
    // untouched) for anything else.
    static bool TryParseHtmlString(std::string_view text, Color& color);
};

}  // namespace engine
