/*
 * Eases a progress value through the engine's Evaluate and blends floats or vectors with the
 * result; both blends limit t to 0..1 first.
 */
#include "game/common/Interpolate.h"

#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"

using engine::Mathf;

void Interpolate::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<Interpolation>("Interpolation", INTERPOLATION_NAMES);
}

float Interpolate::Get(float t, Interpolation interpolation, Range range) {
    return Evaluate(static_cast<int>(interpolation), t, range == Range::Clamped);
}

float Interpolate::Get(float from, float to, float t, Interpolation interpolation) {
    const float e = Get(t, interpolation, Range::Clamped);
    // This second clamp limits the curve's output, not t: from 10 to 20, an eased 1.1 gives 20
    // instead of 21.
    return from + (to - from) * Mathf::Clamp01(e);
}

engine::Vector3 Interpolate::Get(const engine::Vector3& from, const engine::Vector3& to, float t,
                                 Interpolation interpolation) {
    const float e = Get(t, interpolation, Range::Clamped);
    return {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e, from.z + (to.z - from.z) * e};
}
