#pragma once

#include "engine/rendering/postprocess/PostProcessLayer.h"
#include "engine/rendering/postprocess/PostProcessProfile.h"
#include "engine/rendering/postprocess/PostProcessVolume.h"
#include "game/common/Script.h"
#include "game/flow/settings/QualityManager.h"

namespace engine {
class TypeRegistry;
}

// On the main camera: applies the player's graphics options to its post-processing. Bloom follows the bloom
// option, with depth of field and chromatic aberration only off the phone and tablet platforms; the vignette
// follows the high-quality vignette option, the simple overlay child "Vignette" stands in when that is off; the
// antialiasing amount picks the layer's antialiasing. It changes the volume's own profile, so the options of one
// level are set afresh in the next.
class FullscreenEffects : public Script {
public:
    static constexpr const char* LOW_QUALITY_VIGNETTE = "Vignette";

    engine::BloomSettings* bloom = nullptr;
    engine::VignetteSettings* vignette = nullptr;
    engine::DepthOfFieldSettings* depthOfField = nullptr;
    engine::ChromaticAberrationSettings* chromaticAberration = nullptr;
    engine::Ref<engine::PostProcessLayer> layer;
    engine::Ref<engine::GameObject> lowQualityVignetting;

    // Re-applies the options: at creation and after the options menu saves them.
    void Refresh();
    // None gives none, X2 and X4 fast approximate, X8 subpixel morphological; an unknown amount none.
    static engine::PostProcessAntialiasing AntialiasingFor(QualityManager::AntiAliasingAmount amount);

    void Awake() override;

private:
    // The settings point into this profile; they are used only while it lives.
    engine::Ref<engine::PostProcessProfile> profile_;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
