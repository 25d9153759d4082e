#include "game/characters/walker/GravityVolumes.h"

float GravityVolume::GetT(const engine::Vector3& position, const engine::Vector3& start, const engine::Vector3& end) {
    const engine::Vector3 line = end - start;
    const float length = line.Magnitude();
    if (length <= 0.0f) return 0.0f;
    return engine::Vector3::Dot(position - start, line / length) / length;
}
