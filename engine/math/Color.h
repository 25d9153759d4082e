#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color32;

// Float RGBA colour. Components are not clamped (values above 1 are allowed, e.g. for light intensities).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Squared component distance below which two colours compare equal.
    static constexpr float EQUALITY_SQR_DISTANCE = 9.99999944e-11f;

    // All zero (transparent black).
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    // Each component clamped to 0..1 and scaled to 0..255 with rounding.
    Color32 ToColor32() const;
    static Color FromColor32(const Color32& c);

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Index 0..3 is r, g, b, a; any other index reads 0.
    float operator[](int i) const { return ToVector4()[i]; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
    constexpr Color& operator-=(const Color& o) { return *this = *this - o; }
    constexpr Color& operator*=(const Color& o) { return *this = *this * o; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }
    constexpr Color& operator/=(float s) { return *this = *this / s; }
    // Approximate, like the vectors: squared component distance below 1e-10.
    constexpr bool operator==(const Color& o) const {
        return (ToVector4() - o.ToVector4()).SqrMagnitude() < EQUALITY_SQR_DISTANCE;
    }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }

    // t is clamped; the components are not.
    static Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    float MaxColorComponent() const { return Mathf::Max(r, Mathf::Max(g, b)); }

    // Hue, saturation and value, each 0..1 (hue wraps); alpha 1.
    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
};

constexpr Color operator*(float s, const Color& c) { return c * s; }

// 8-bit RGBA colour.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color32(const Color& c) : Color32(c.ToColor32()) {}
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    constexpr bool operator==(const Color32& o) const = default;

    // Blends each channel (t clamped) and rounds to the nearest step.
    static Color32 Lerp(const Color32& from, const Color32& to, float t) {
        return Color::LerpUnclamped(from.ToColor(), to.ToColor(), Mathf::Clamp01(t)).ToColor32();
    }
};

inline Color32 Color::ToColor32() const {
    const auto channel = [](float v) {
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f) & 0xff);
    };
    return {channel(r), channel(g), channel(b), channel(a)};
}

inline Color Color::FromColor32(const Color32& c) { return c.ToColor(); }

}  // namespace engine
