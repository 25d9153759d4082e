/*
 * Converts colours between RGB and hue, saturation and value, with the hue circle cut into six
 * sectors numbered the same way in both directions. Greys carry no hue, so they come back with hue
 * 0.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    // The floor arithmetic below would turn an infinite hue into NaN, and casting NaN to int is
    // undefined.
    if (!std::isfinite(h)) h = 0.0f;
    // Wrap the hue so 1.0 (and negative hues) land on the same circle.
    const float hue = (h - std::floor(h)) * 6.0f;
    // A tiny negative hue such as -1e-9 rounds to a full turn, so hue is 6; the % 6 makes that
    // sector 0.
    const int sector = static_cast<int>(hue) % 6;
    const float f = hue - std::floor(hue);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
    const float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths;
    if (max == rgb.r) {
        sixths = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
        sixths = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sixths = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h = sixths / 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives sixths -0.5 and h -0.083, which
    // wraps to 0.917.
    if (h < 0.0f) h += 1.0f;
}

}  // namespace engine
