#pragma once

#include "engine/core/Object.h"

namespace engine {

class TypeRegistry;

// The settings of one effect of the post-processing stack. `enabled` is the effect's switch; a profile holds
// an effect only when its data names it (or code added it), which is what TryGetSettings reports.
struct PostProcessEffectSettings {
    bool enabled = true;
    // Set when the profile holds this effect (reading it from data sets it).
    bool present = false;
    void MarkPresent() { present = true; }
};

// Light above `threshold` (in the picture's brightness, 1 = white) spreads into a soft halo, added at
// `intensity`.
struct BloomSettings : PostProcessEffectSettings {
    float threshold = 1.0f;
    float intensity = 1.0f;
    static void RegisterType(TypeRegistry& registry);
};

// Darkens the picture toward its corners: `intensity` 0..1 is how dark they get, `smoothness` 0..1 how far in
// the fall-off starts.
struct VignetteSettings : PostProcessEffectSettings {
    float intensity = 0.35f;
    float smoothness = 0.4f;
    static void RegisterType(TypeRegistry& registry);
};

// Blurs what lies nearer or farther than `focusDistance` (world units in front of the camera); within
// `focusRange` of it things stay sharp, and the blur grows to `maxBlur` (a fraction of the picture's height)
// another `focusRange` beyond.
struct DepthOfFieldSettings : PostProcessEffectSettings {
    float focusDistance = 10.0f;
    float focusRange = 3.0f;
    float maxBlur = 0.008f;
    static void RegisterType(TypeRegistry& registry);
};

// Splits red and blue apart toward the picture's edges, as a cheap lens would; `intensity` 0..1.
struct ChromaticAberrationSettings : PostProcessEffectSettings {
    float intensity = 0.3f;
    static void RegisterType(TypeRegistry& registry);
};

// What a post-processing volume applies: the effects it holds, each with its switch and values. A data asset
// (`type: PostProcessProfile` below the resources folder), shared by every volume that names it; a volume
// changes only its own copy (PostProcessVolume::Profile).
class PostProcessProfile : public Object {
public:
    BloomSettings bloom;
    VignetteSettings vignette;
    DepthOfFieldSettings depthOfField;
    ChromaticAberrationSettings chromaticAberration;

    // The profile's settings of that effect when it holds them (try-style: false and null when it does not).
    template <class T>
    bool TryGetSettings(T*& out);
    template <class T>
    bool HasSettings() const {
        return const_cast<PostProcessProfile*>(this)->Slot<T>().present;
    }
    // Makes the profile hold the effect (enabled, with its defaults unless it held it already) and returns it.
    template <class T>
    T& AddSettings() {
        T& s = Slot<T>();
        s.present = true;
        return s;
    }

    static PostProcessProfile* Create();
    static PostProcessProfile* CreateCopy(const PostProcessProfile& source);

private:
    template <class T>
    T& Slot();

public:
    static void RegisterType(TypeRegistry& registry);
};

template <>
inline BloomSettings& PostProcessProfile::Slot<BloomSettings>() {
    return bloom;
}
template <>
inline VignetteSettings& PostProcessProfile::Slot<VignetteSettings>() {
    return vignette;
}
template <>
inline DepthOfFieldSettings& PostProcessProfile::Slot<DepthOfFieldSettings>() {
    return depthOfField;
}
template <>
inline ChromaticAberrationSettings& PostProcessProfile::Slot<ChromaticAberrationSettings>() {
    return chromaticAberration;
}

template <class T>
bool PostProcessProfile::TryGetSettings(T*& out) {
    T& s = Slot<T>();
    out = s.present ? &s : nullptr;
    return out != nullptr;
}

}  // namespace engine
