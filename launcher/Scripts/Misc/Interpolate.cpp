/*
 * Passes the curve's number and the range choice to the inherited Evaluate.
 */
#include "launcher/Scripts/Misc/Interpolate.h"

namespace Corvane::Launcher {

float Interpolate::Get(Interpolation interpolation, Range range, float t) {
    return Evaluate(static_cast<int>(interpolation), t, range == Range::Clamped);
}

}  // namespace Corvane::Launcher
