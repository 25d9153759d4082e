#include "engine/rendering/postprocess/PostProcessStack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/postprocess/GlowEffect.h"
#include "engine/rendering/postprocess/PostProcessVolume.h"

namespace engine {
namespace {

// The settings of one effect from the highest-priority volume that holds it (the later one among equals).
template <class T>
const T* Pick(const std::vector<const PostProcessVolume*>& ordered, T PostProcessProfile::*member) {
    for (const PostProcessVolume* v : ordered) {
        const PostProcessProfile* profile = v->ActiveProfile();
        if (profile && (profile->*member).present) return &(profile->*member);
    }
    return nullptr;
}

}  // namespace

int PostProcessStack::BloomLevels(int width, int height) {
    // Halve down to about 8 pixels on the short side, at most six times: enough for a wide, soft halo.
    int levels = 0;
    for (int size = std::min(width, height) / 2; size >= 8 && levels < 6; size /= 2) ++levels;
    return std::max(levels, 1);
}

int PostProcessStack::PassCount(int width, int height) const {
    if (!Any()) return 0;
    int passes = 0;
    // Bloom and glow share one chain: a bright-pass, the halvings, and as many steps back up.
    if (bloom || Glow()) passes += 1 + 2 * (BloomLevels(width, height) - 1);
    // Depth of field: the blur at half size, then its blend over the sharp picture.
    if (depthOfField) passes += 2;
    const bool colour = bloom || Glow() || vignette || chromaticAberration;
    // The combining pass puts the colour effects together; without them antialiasing reads the picture itself.
    if (colour || antialiasing == PostProcessAntialiasing::None) passes += 1;
    if (antialiasing == PostProcessAntialiasing::FastApproximate) passes += 1;
    if (antialiasing == PostProcessAntialiasing::SubpixelMorphological) passes += 3;
    return passes;
}

PostProcessStack PostProcessStack::Resolve(const Camera& camera, const std::vector<PostProcessVolume*>& volumes) {
    PostProcessStack stack;
    stack.orthographic = camera.orthographic;
    stack.nearClip = camera.nearClipPlane;
    stack.farClip = camera.farClipPlane;
    const GameObject* object = camera.GetGameObject();
    if (!object) return stack;
    const auto* glow = object->GetComponent<GlowEffect>();
    if (glow && glow->IsActiveAndEnabled()) stack.glowIntensity = std::max(glow->glowIntensity, 0.0f);
    const auto* layer = object->GetComponent<PostProcessLayer>();
    if (!layer || !layer->IsActiveAndEnabled()) return stack;
    stack.antialiasing = layer->antialiasingMode;

    std::vector<const PostProcessVolume*> ordered;
    for (const PostProcessVolume* v : volumes)
        if (v->IsActiveAndEnabled() && !v->IsDestroyRequested()) ordered.push_back(v);
    // Highest priority first; among equals the one made later first.
    std::stable_sort(ordered.begin(), ordered.end(), [](const PostProcessVolume* a, const PostProcessVolume* b) {
        if (a->priority != b->priority) return a->priority > b->priority;
        return a->CreationOrder() > b->CreationOrder();
    });
    if (const BloomSettings* s = Pick(ordered, &PostProcessProfile::bloom); s && s->enabled) {
        stack.bloom = s->intensity > 0.0f;
        stack.bloomThreshold = std::max(s->threshold, 0.0f);
        stack.bloomIntensity = s->intensity;
    }
    if (const VignetteSettings* s = Pick(ordered, &PostProcessProfile::vignette); s && s->enabled) {
        stack.vignette = s->intensity > 0.0f;
        stack.vignetteIntensity = std::clamp(s->intensity, 0.0f, 1.0f);
        stack.vignetteSmoothness = std::clamp(s->smoothness, 0.01f, 1.0f);
    }
    if (const DepthOfFieldSettings* s = Pick(ordered, &PostProcessProfile::depthOfField); s && s->enabled) {
        stack.depthOfField = s->maxBlur > 0.0f;
        stack.focusDistance = std::max(s->focusDistance, 0.0f);
        stack.focusRange = std::max(s->focusRange, 0.01f);
        stack.maxBlur = std::min(s->maxBlur, 0.05f);
    }
    if (const ChromaticAberrationSettings* s = Pick(ordered, &PostProcessProfile::chromaticAberration);
        s && s->enabled) {
        stack.chromaticAberration = s->intensity > 0.0f;
        stack.chromaticIntensity = std::clamp(s->intensity, 0.0f, 1.0f);
    }
    return stack;
}

}  // namespace engine
