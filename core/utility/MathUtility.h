#pragma once

namespace CorvaneCore::Utility {

// Float handling that tolerates infinities: they become the largest finite float. Not-a-number is logged and
// passed on unchanged, so callers that must never see it test for it themselves.
class MathUtility {
public:
    static constexpr float MAX_FLOAT = 3.40282347e+38f;

    static float Safe(float value);
    // Safe(v) limited to 0..1 and to 0..MAX_FLOAT.
    static float Clamp01(float value);
    static float ClampPositiveOrZero(float value);
    static bool IsPositive(float value);
    // 0 when a equals b, else Clamp01(Safe((value - a) / (b - a))).
    static float InverseLerp(double a, double b, double value);
};

}  // namespace CorvaneCore::Utility
