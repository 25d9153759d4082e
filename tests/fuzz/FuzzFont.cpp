// Feeds arbitrary text to the font wrapper's measuring and laying out of lines, over the game's own font (the
// system's DejaVu Sans; fonts are read from the system's font folder only, never from game data): any bytes,
// broken UTF-8 included, give lines whose glyphs lie inside the atlas.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/rendering/textures/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Font& font = engine::Font::Default();
    if (!font.Ok()) __builtin_trap();  // the font package is missing
    if (size < 2) return 0;
    // The first two bytes choose the size (one of those the interface uses: each size packs its own atlas) and
    // the width lines break at.
    static constexpr int SIZES[] = {8, 12, 14, 16, 20, 24, 32, 48};
    const int pixelSize = SIZES[data[0] % (sizeof SIZES / sizeof SIZES[0])];
    const float maxWidth = static_cast<float>(data[1]) * 4.0f;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const engine::Vector2 measured = font.Measure(text, pixelSize);
    if (!std::isfinite(measured.x) || !std::isfinite(measured.y) || measured.x < 0.0f) __builtin_trap();
    if (!std::isfinite(font.LineWidth(text, pixelSize))) __builtin_trap();
    for (const auto& line : font.Layout(text, pixelSize, maxWidth))
        for (const auto& quad : line.quads)
            if (quad.uv.x < 0.0f || quad.uv.y < 0.0f || quad.uv.XMax() > 1.0001f || quad.uv.YMax() > 1.0001f)
                __builtin_trap();
    return 0;
}
