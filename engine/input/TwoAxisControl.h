#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A free-standing direction control fed once a frame (say from the pad's stick or D-pad) whose four halves act as
// buttons: a half is held while its component is beyond the state threshold, and is pressed in the frame it
// starts being held. Holding a direction therefore gives one press until it returns inside the threshold.
class TwoAxisControl {
public:
    // One half of the control, with the same one-frame edge rules as a key.
    class Half {
    public:
        bool IsPressed() const { return held_; }
        bool WasPressedThisFrame() const { return held_ && !wasHeld_; }
        bool WasReleasedThisFrame() const { return !held_ && wasHeld_; }

    private:
        friend class TwoAxisControl;
        void Set(bool held) {
            wasHeld_ = held_;
            held_ = held;
        }
        bool held_ = false;
        bool wasHeld_ = false;
    };

    explicit TwoAxisControl(float stateThreshold = 0.5f) : threshold_(stateThreshold) {}

    // This frame's value; `deltaTime` is the frame's length. Non-finite components read 0, values are limited to
    // -1..1. Call it once a frame, also while nothing is held, so the edges clear.
    void Update(Vector2 value, float deltaTime);

    Vector2 Value() const { return value_; }
    float StateThreshold() const { return threshold_; }
    const Half& Left() const { return left_; }
    const Half& Right() const { return right_; }
    const Half& Up() const { return up_; }
    const Half& Down() const { return down_; }

private:
    float threshold_;
    Vector2 value_;
    Half left_, right_, up_, down_;
};

}  // namespace engine
