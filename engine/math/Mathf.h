#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Single-precision number helpers. Angles are degrees unless a function says radians (the trigonometric ones,
// which follow <cmath> but stay in float so gameplay sees the same float noise, e.g. cos(90 deg) ~ -4.37e-8).
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float DEG_TO_RAD = 0.017453292f;
    static constexpr float RAD_TO_DEG = 57.29578f;
    // The smallest positive (subnormal) float.
    static constexpr float EPSILON = std::numeric_limits<float>::denorm_min();
    static constexpr float POSITIVE_INFINITY = std::numeric_limits<float>::infinity();
    static constexpr float NEGATIVE_INFINITY = -std::numeric_limits<float>::infinity();
    static constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    // +1 for zero and positive numbers, -1 otherwise (NaN gives -1).
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }

    // Comparisons are written so that a NaN value passes through unchanged.
    static float Clamp(float v, float min, float max) {
        if (v < min) return min;
        if (v > max) return max;
        return v;
    }
    static int Clamp(int v, int min, int max) {
        if (v < min) return min;
        if (v > max) return max;
        return v;
    }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b (no range to place v in).
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // Reaches target exactly once it is within maxDelta.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), EPSILON * 8.0f);
    }

    // Rounds a half to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2). Exact halves are detected on the
    // fraction taken in double; every other value is floor(v + 0.5) / ceil(v - 0.5) with the sum in float, so
    // the largest float below 0.5 gives 1 and odd whole numbers in [2^23, 2^24) move one away from zero.
    static float Round(float v) {
        double whole = 0.0;
        const double fraction = std::modf(static_cast<double>(v), &whole);
        const bool wholeIsOdd = std::fmod(whole, 2.0) != 0.0;
        if (v >= 0.0f) {
            if (fraction == 0.5) return static_cast<float>(wholeIsOdd ? whole + 1.0 : whole);
            return std::floor(v + 0.5f);
        }
        if (fraction == -0.5) return static_cast<float>(wholeIsOdd ? whole - 1.0 : whole);
        return std::ceil(v - 0.5f);
    }
    static int RoundToInt(float v) { return ToIntSaturated(Round(v)); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    static int FloorToInt(float v) { return ToIntSaturated(std::floor(v)); }
    static int CeilToInt(float v) { return ToIntSaturated(std::ceil(v)); }
    // A whole float to int without undefined behaviour: NaN gives 0, out-of-range values saturate.
    static int ToIntSaturated(float whole) {
        if (whole != whole) return 0;
        if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(whole);
    }

    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log(float v, float base) { return std::log(v) / std::log(base); }
    static float Log10(float v) { return std::log10(v); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // t wrapped into [0, length].
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // Triangle wave: 0 -> length -> 0 as t grows by 2 * length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference target - current in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // Hermite ease between from and to (t clamped).
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring toward target; velocity is carried between calls. It never overshoots the target.
    // A frame time of 0 or less changes nothing (avoids a division by zero in the overshoot correction).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
        if (!(deltaTime > 0.0f)) return current;
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float originalTarget = target;
        const float maxChange = maxSpeed * smoothTime;
        const float change = Clamp(current - target, -maxChange, maxChange);
        target = current - change;
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        float output = target + (change + temp) * decay;
        if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
            output = originalTarget;
            velocity = (output - originalTarget) / deltaTime;
        }
        return output;
    }

    static bool IsNaN(float v) { return std::isnan(v); }
    static bool IsInfinity(float v) { return std::isinf(v); }
    static bool IsFinite(float v) { return std::isfinite(v); }

    // Smooth 2D gradient noise, roughly in [0, 1]; the same point always gives the same value.
    static float PerlinNoise(float x, float y);
};

}  // namespace engine
