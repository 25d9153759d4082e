#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete = 0,  // reaches the destination
    PathPartial = 1,   // ends at the reachable point nearest the destination
    PathInvalid = 2,   // no path: no mesh, or the start or the destination is off it
};

// A planned path as its corners: the start, each turn, then the end.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    // The length along the corners.
    float Length() const {
        float length = 0.0f;
        for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
        return length;
    }
};

}  // namespace engine
