#pragma once

#include "engine/registry/EnumNames.h"

#include <vector>

namespace engine {

class TypeRegistry;

// What happens past the ends of a clip or a curve. The numbers are the ones scene data may use.
enum class WrapMode {
    Default = 0,       // a clip: the player's mode; a curve: clamp
    Once = 1,          // a clip stops at its end and rewinds; a curve holds its end value
    Loop = 2,          // starts over
    PingPong = 4,      // runs back and forth
    ClampForever = 8,  // a clip keeps playing its last frame; a curve holds its end value
};
inline constexpr EnumName<WrapMode> WRAP_MODE_NAMES[] = {
    {WrapMode::Default, "Default"}, {WrapMode::Once, "Once"},         {WrapMode::Once, "Clamp"},
    {WrapMode::Loop, "Loop"},       {WrapMode::PingPong, "PingPong"}, {WrapMode::ClampForever, "ClampForever"}};

// One point of a curve: the value at a time and the slopes (value per second) arriving at and leaving it.
// An infinite tangent makes the segment on that side a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    Keyframe() = default;
    Keyframe(float t, float v, float in = 0.0f, float out = 0.0f) : time(t), value(v), inTangent(in), outTangent(out) {}
    static void RegisterType(TypeRegistry& registry);
};

// A value over time, keyframed with cubic Hermite segments. Keys are kept sorted by time. Used for a clip's
// animated properties and for the plain 0..1 float curves components carry as settings.
class AnimationCurve {
public:
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> k) : keys(k) { SortKeys(); }

    // 0 for an empty curve; the one value for a single key.
    float Evaluate(float time) const;
    // Inserts a key in time order; returns its index, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key `index` and keeps the order; returns the key's new index (-1 for a bad index or a clash).
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    int Length() const { return static_cast<int>(keys.size()); }
    // Time of the first and the last key (0 for an empty curve).
    float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }
    // Restores time order after the keys were written directly (data loading does this).
    void SortKeys();

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-shaped ease from (t0, v0) to (t1, v1): flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    // The time inside the keyed range that `time` stands for under the wrap modes.
    float WrapTime(float time) const;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
