#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"

// Small pieces of arithmetic shared by the main menu's immediate-mode screens.
namespace menugui {

// The rectangle scaled by `factor` about its centre (a pressed or highlighted button grows in place).
inline engine::Rect Enlarge(const engine::Rect& r, float factor) {
    return {r.x - (r.width * factor - r.width) * 0.5f, r.y - (r.height * factor - r.height) * 0.5f, r.width * factor,
            r.height * factor};
}

// One step of a screen fade: the alpha at `now` of a fade that began at `start` from `origin` (0 fading in, 1
// fading out) over `duration`; `finished` is set once the whole duration has passed.
inline float FadeAlpha(float now, float start, float duration, float origin, bool& finished) {
    const float t = duration > 0.0f ? engine::Mathf::Clamp01((now - start) / duration) : 1.0f;
    finished = t >= 1.0f;
    return std::fabs(origin - t);
}

// Progress 0..1 of a snap that began at `start`; a zero duration ends at once.
inline float SnapProgress(float now, float start, float duration) {
    return duration > 0.0f ? engine::Mathf::Clamp01((now - start) / duration) : 1.0f;
}

}  // namespace menugui
