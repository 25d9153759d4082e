#pragma once

namespace Corvane::Launcher {

// What an interpolator drives: one property that takes the shaped progress value (0..1 for the in and out curves,
// beyond it for curves that overshoot). Unrelated to the studio library's interface of the same name.
class IInterpolatee {
public:
    virtual ~IInterpolatee() = default;
    virtual void SetT(float value) = 0;
};

}  // namespace Corvane::Launcher
