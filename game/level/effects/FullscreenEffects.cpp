/*
 * Carries the graphics options over to the camera's post-processing. Awake collects the layer, the
 * effect settings from the volume's profile and the overlay child, then calls Refresh, which reads
 * QualityManager and writes the switches. Refresh can be called again at any time after that and
 * works on the same collected pointers.
 */
#include "game/level/effects/FullscreenEffects.h"

#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"

using engine::PostProcessAntialiasing;

PostProcessAntialiasing FullscreenEffects::AntialiasingFor(QualityManager::AntiAliasingAmount amount) {
    switch (amount) {
        case QualityManager::AntiAliasingAmount::X2:
        case QualityManager::AntiAliasingAmount::X4: return PostProcessAntialiasing::FastApproximate;
        case QualityManager::AntiAliasingAmount::X8: return PostProcessAntialiasing::SubpixelMorphological;
        default: return PostProcessAntialiasing::None;
    }
}

void FullscreenEffects::Awake() {
    layer = GameObject()->GetComponent<engine::PostProcessLayer>();
    if (auto* volume = GameObject()->GetComponentInChildren<engine::PostProcessVolume>()) {
        engine::PostProcessProfile* own = volume->Profile();
        // Kept so that Refresh can tell whether the settings pointers below may still be used.
        profile_ = own;
        own->TryGetSettings(bloom);
        own->TryGetSettings(depthOfField);
        own->TryGetSettings(vignette);
        own->TryGetSettings(chromaticAberration);
    }
    if (engine::Transform* child = Extensions::GetChild(Transform(), LOW_QUALITY_VIGNETTE))
        lowQualityVignetting = child->GetGameObject();
    Refresh();
}

void FullscreenEffects::Refresh() {
    // The instance is read without a check, so QualityManager has to exist before this object's
    // Awake.
    const QualityManager* quality = QualityManager::Instance();
    // A volume gone with its profile leaves nothing to switch.
    if (!profile_) {
        bloom = nullptr;
        vignette = nullptr;
        depthOfField = nullptr;
        chromaticAberration = nullptr;
    }
    if (bloom) {
        bloom->enabled = quality->Bloom;
        // Too costly on phones and tablets: there they stay off whatever the option says.
        const QualityManager::UsedSystem system = quality->System();
        const bool handheld =
            system == QualityManager::UsedSystem::Android || system == QualityManager::UsedSystem::iOS;
        if (depthOfField) depthOfField->enabled = quality->Bloom && !handheld;
        if (chromaticAberration) chromaticAberration->enabled = quality->Bloom && !handheld;
    }
    if (vignette) vignette->enabled = quality->HighQualityVignettingEnabled;
    // The overlay takes the opposite value of the option, so the two vignettes are not shown
    // together.
    if (engine::GameObject* overlay = lowQualityVignetting.Get())
        overlay->SetActive(!quality->HighQualityVignettingEnabled);
    // The layer is separate from the profile, so antialiasing is still applied when there is no
    // volume.
    if (engine::PostProcessLayer* l = layer.Get()) l->antialiasingMode = AntialiasingFor(quality->AntiAliasing);
}

void FullscreenEffects::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<FullscreenEffects, Script>("FullscreenEffects").Method("Refresh", &FullscreenEffects::Refresh);
}
