#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// What a stairs or slope volume tells a body inside it: the line it runs along (raised by the body's height off
// the surface) and the gravity and rotation at its ends.
class StairsInformation {
public:
    engine::Quaternion Rotation;
    engine::Vector3 StartPosition;
    engine::Vector3 EndPosition;
    engine::Vector3 FromGravity;
    engine::Vector3 ToGravity;
    engine::Vector3 Forward;
    engine::Vector3 Up;
    engine::Quaternion FromRotation;
    engine::Quaternion ToRotation;
};

class SlopeInformation {
public:
    int ID = 0;  // the slope object's instance id
    engine::Quaternion Rotation;
    engine::Vector3 Gravity;
    engine::Vector3 StartPosition;
    engine::Vector3 EndPosition;
};

namespace GravityVolume {

// Progress along a volume's line: 0 at its start, 1 at its end, not clamped.
float GetT(const engine::Vector3& position, const engine::Vector3& start, const engine::Vector3& end);
// The slope among `slopes` on whose middle a body at `position` is nearest (the earlier on a tie).
std::shared_ptr<SlopeInformation> ClosestSlope(const std::vector<std::shared_ptr<SlopeInformation>>& slopes,
                                               const engine::Vector3& position);

}  // namespace GravityVolume
