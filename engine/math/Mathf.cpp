/*
 * Produces repeatable 2D gradient noise from a table shuffled at compile time. PerlinNoise splits
 * each coordinate into a cell index and an offset, hashes the four cell corners through the table,
 * and blends the corners' gradient values with eased weights.
 */
#include "engine/math/Mathf.h"

#include <array>

namespace engine {

namespace {

// A fixed shuffle of 0..255 (Fisher-Yates driven by a small LCG), repeated once so lookups need no wrap.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
        const uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    std::array<uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
}

constexpr std::array<uint8_t, 512> PERMUTATION = MakePermutation();

// The slope and curvature are zero at 0 and 1, so neighbouring cells join without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The low three bits of the hash pick a direction, and the result is its dot product with the
// offset from the corner, hence 0 at the corner itself.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

// Lattice cell index in 0..255 and the offset inside the cell; safe for any finite float.
int CellOf(float v, float& offset) {
    const float cell = std::floor(v);
    offset = v - cell;
    // Wrapping in double before the cast keeps huge coordinates within int range. Cell -1 gives
    // -1, then 255.
    double wrapped = std::fmod(static_cast<double>(cell), 256.0);
    if (wrapped < 0.0) wrapped += 256.0;
    return static_cast<int>(wrapped) & 255;
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float fx = 0.0f;
    float fy = 0.0f;
    const int xi = CellOf(x, fx);
    const int yi = CellOf(y, fy);
    const float u = Fade(fx);
    const float v = Fade(fy);
    // The largest index is 255 + 255 + 1 = 511, the last entry of the doubled table.
    const int aa = PERMUTATION[PERMUTATION[xi] + yi];
    const int ab = PERMUTATION[PERMUTATION[xi] + yi + 1];
    const int ba = PERMUTATION[PERMUTATION[xi + 1] + yi];
    const int bb = PERMUTATION[PERMUTATION[xi + 1] + yi + 1];
    const float bottom = LerpUnclamped(Gradient(aa, fx, fy), Gradient(ba, fx - 1.0f, fy), u);
    const float top = LerpUnclamped(Gradient(ab, fx, fy - 1.0f), Gradient(bb, fx - 1.0f, fy - 1.0f), u);
    return Clamp01(0.5f + 0.5f * LerpUnclamped(bottom, top, v));
}

}  // namespace engine
