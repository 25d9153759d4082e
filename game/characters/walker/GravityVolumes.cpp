/*
 * Measures how far a body has come along a volume's line and uses that to choose between
 * overlapping slopes.
 */
#include "game/characters/walker/GravityVolumes.h"

#include <cmath>

float GravityVolume::GetT(const engine::Vector3& position, const engine::Vector3& start, const engine::Vector3& end) {
    const engine::Vector3 line = end - start;
    const float length = line.Magnitude();
    if (length <= 0.0f) return 0.0f;
    // From (0,0,0) to (4,0,0), a body at (1,3,0) gives 0.25; the sideways offset drops out.
    return engine::Vector3::Dot(position - start, line / length) / length;
}

std::shared_ptr<SlopeInformation> GravityVolume::ClosestSlope(
    const std::vector<std::shared_ptr<SlopeInformation>>& slopes, const engine::Vector3& position) {
    std::shared_ptr<SlopeInformation> best;
    float bestDistance = 0.0f;
    for (const auto& slope : slopes) {
        // Compares fractions of each line, not distances in units; an empty list yields null.
        const float d = std::fabs(GetT(position, slope->StartPosition, slope->EndPosition) - 0.5f);
        if (!best || d < bestDistance) {
            best = slope;
            bestDistance = d;
        }
    }
    return best;
}
