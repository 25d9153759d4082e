#pragma once

#include <vector>

#include "engine/rendering/postprocess/PostProcessLayer.h"

namespace engine {

class Camera;
class PostProcessVolume;

// What the post-processing stack does to one camera's picture this frame, resolved from the camera's layer,
// the enabled volumes and its glow effect. Effects that are off carry no values that matter.
struct PostProcessStack {
    bool bloom = false;
    float bloomThreshold = 1.0f;
    float bloomIntensity = 1.0f;
    bool vignette = false;
    float vignetteIntensity = 0.0f;
    float vignetteSmoothness = 0.0f;
    bool depthOfField = false;
    float focusDistance = 10.0f;
    float focusRange = 3.0f;
    float maxBlur = 0.0f;
    bool chromaticAberration = false;
    float chromaticIntensity = 0.0f;
    float glowIntensity = 0.0f;
    PostProcessAntialiasing antialiasing = PostProcessAntialiasing::None;
    // The camera's depth range, for depth of field.
    bool orthographic = false;
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    bool Glow() const { return glowIntensity > 0.0f; }
    // Whether any pass runs at all; when false the camera draws straight to its target.
    bool Any() const {
        return bloom || vignette || depthOfField || chromaticAberration || Glow() ||
               antialiasing != PostProcessAntialiasing::None;
    }
    // The full-screen passes the stack draws for a picture of that size (what the GL backend draws; the null
    // one counts the same).
    int PassCount(int width, int height) const;
    // The halo's levels of halving for a picture of that size (bloom and glow).
    static int BloomLevels(int width, int height);

    // The stack of a camera among these volumes (enabled ones on active objects): all off for a camera with
    // neither an enabled PostProcessLayer nor an enabled GlowEffect.
    static PostProcessStack Resolve(const Camera& camera, const std::vector<PostProcessVolume*>& volumes);
};

}  // namespace engine
