#pragma once

#include <cmath>

// The arc of a jump over progress t in 0..1: 0 at t = 0, the height difference d at t = 1, and its apex h above
// the start (for a level jump, 4 h t (1 - t)). Trampolines and the creature's spawn and despawn jumps use it.
struct JumpParabola {
    float a = 0.0f;
    float b = 0.0f;

    JumpParabola() = default;
    JumpParabola(float d, float h)
        : a(d - 2.0f * std::sqrt(std::fabs(h)) * std::sqrt(std::fabs(d - h)) - 2.0f * h), b(d - a) {}

    float operator()(float t) const { return a * t * t + b * t; }
};
