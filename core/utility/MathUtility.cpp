/*
 * Passes floats through Safe before limiting or comparing them, so infinities arrive as finite
 * values.
 */
#include "core/utility/MathUtility.h"

#include <cmath>

#include "engine/core/Logger.h"

namespace CorvaneCore::Utility {

float MathUtility::Safe(float value) {
    if (std::isnan(value)) {
        engine::Logger::Error("Value is NaN.");
        return value;
    }
    if (std::isinf(value)) return value > 0 ? MAX_FLOAT : -MAX_FLOAT;
    return value;
}

float MathUtility::Clamp01(float value) {
    float v = Safe(value);
    // Not-a-number fails both comparisons and is returned as it is.
    if (v < 0.0f) return 0.0f;
    if (v > 1.0f) return 1.0f;
    return v;
}

float MathUtility::ClampPositiveOrZero(float value) {
    float v = Safe(value);
    if (v < 0.0f) return 0.0f;
    if (v > MAX_FLOAT) return MAX_FLOAT;
    return v;
}

bool MathUtility::IsPositive(float value) { return Safe(value) > 0.0f; }

float MathUtility::InverseLerp(double a, double b, double value) {
    // Avoids dividing by zero. Otherwise a = 10, b = 20 and value = 25 give 1.5, clamped to 1; a
    // may also exceed b.
    if (a == b) return 0.0f;
    return Clamp01(Safe(static_cast<float>((value - a) / (b - a))));
}

}  // namespace CorvaneCore::Utility
