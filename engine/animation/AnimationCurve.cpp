/*
 * Evaluates keyframed curves and keeps their keys in order. Evaluate first maps the time into the
 * keyed range through WrapTime, then finds the surrounding pair of keys by binary search and
 * blends them. That search needs sorted keys, which the list constructor, AddKey, MoveKey and the
 * after-load step maintain; code that writes keys directly must call SortKeys itself.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {

bool Repeats(WrapMode mode) { return mode == WrapMode::Loop || mode == WrapMode::PingPong; }

// Folds a time measured from the start of the keyed range into it.
float Fold(WrapMode mode, float offset, float span) {
    if (mode == WrapMode::Loop) {
        // The result of fmod has the sign of the offset, so times before the start need shifting:
        // with span 2, offset -0.5 becomes 1.5.
        float r = std::fmod(offset, span);
        return r < 0 ? r + span : r;
    }
    // A full cycle there and back is twice the span. With span 2, offset 3 lies on the way back
    // and becomes 4 - 3 = 1.
    float r = std::fmod(offset, 2.0f * span);
    if (r < 0) r += 2.0f * span;
    return r <= span ? r : 2.0f * span - r;
}

}  // namespace

// Needs at least one key, which Evaluate ensures before calling.
float AnimationCurve::WrapTime(float time) const {
    const float start = keys.front().time;
    const float end = keys.back().time;
    const float span = end - start;
    if (time < start) {
        // The span test keeps fmod from dividing by zero when all keys share one time; such a
        // curve clamps instead.
        if (span > 0 && Repeats(preWrapMode)) return start + Fold(preWrapMode, time - start, span);
        return start;
    }
    if (time > end) {
        if (span > 0 && Repeats(postWrapMode)) return start + Fold(postWrapMode, time - start, span);
        return end;
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1 || std::isnan(time)) return keys.front().value;
    const float t = WrapTime(time);
    // The segment holding t: the last key at or before it.
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (after == keys.begin()) return keys.front().value;
    // Reached when t is exactly the last key's time, because the search looks for a key strictly
    // later than t.
    if (after == keys.end()) return keys.back().value;
    const Keyframe& a = *(after - 1);
    const Keyframe& b = *after;
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // A step holds the left value until the next key. It must be handled before the blend, where
    // an infinite tangent times a zero weight would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per second, so their weights are multiplied by dt to fit the 0..1 range
    // of s. With flat tangents and values 0 and 1, s = 0.25 gives h01 = 0.15625, the slow start of
    // an ease.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at =
        std::lower_bound(keys.begin(), keys.end(), key.time, [](const Keyframe& k, float v) { return k.time < v; });
    if (at != keys.end() && at->time == key.time) return -1;
    auto inserted = keys.insert(at, key);
    return static_cast<int>(inserted - keys.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) return -1;
    // Clashes are looked for before the erase, so a refused move leaves the curve untouched.
    for (int i = 0; i < Length(); ++i)
        if (i != index && keys[i].time == key.time) return -1;
    keys.erase(keys.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < Length()) keys.erase(keys.begin() + index);
}

void AnimationCurve::SortKeys() {
    // Keys at no real time, or with no real value, cannot be placed or blended: data with them is broken.
    const size_t before = keys.size();
    // NaN times would also break the sort's ordering. Infinite values are kept.
    std::erase_if(keys, [](const Keyframe& k) { return !std::isfinite(k.time) || std::isnan(k.value); });
    if (keys.size() != before)
        Logger::Warning("A curve lost " + std::to_string(before - keys.size()) +
                        " key(s) whose time or value is not a number.");
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 0) to (2, 6) the slope is 3, and equal inner tangents make the cubic a straight
    // line. Equal times get slope 0 instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{Keyframe(t0, value), Keyframe(t1, value)};
}

void Keyframe::RegisterType(TypeRegistry& registry) {
    registry.Register<Keyframe>("Keyframe")
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
}

void AnimationCurve::RegisterType(TypeRegistry& registry) {
    registry.Register<AnimationCurve>("AnimationCurve")
        .Field("keys", &AnimationCurve::keys)
        .Field("preWrapMode", &AnimationCurve::preWrapMode)
        .Field("postWrapMode", &AnimationCurve::postWrapMode)
        .AfterLoad(&AnimationCurve::SortKeys);
}

}  // namespace engine
