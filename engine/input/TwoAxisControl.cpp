#include "engine/input/TwoAxisControl.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Clean(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

}  // namespace

void TwoAxisControl::Update(Vector2 value, float) {
    // The halves follow the value of this frame: a frame of any length that ends beyond the threshold holds the
    // half, so a short tap on a slow frame is not lost to smoothing.
    value_ = Vector2(Clean(value.x), Clean(value.y));
    left_.Set(value_.x < -threshold_);
    right_.Set(value_.x > threshold_);
    down_.Set(value_.y < -threshold_);
    up_.Set(value_.y > threshold_);
}

}  // namespace engine
