#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/materials/Material.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// A soft round shadow under an object: a copy of the shadow quad laid on the first surface straight below it
// (along the object's own down), fainter the higher the object floats, fading out when nothing is below.
class BlobShadowCaster : public Script {
public:
    static constexpr const char* GHOST_TAG = "Ghost";
    static constexpr const char* RAMP_TAG = "Ramp";
    static constexpr const char* BLACKLISTED_NAME = "Collider";
    static constexpr const char* BLACKLISTED_ROOT = "Stairs_1m grav";
    // Opacity lost per unit of height, and per second of fading once the surface below is gone.
    static constexpr float OPACITY_PER_UNIT = 0.33f;
    static constexpr float FADE_PER_SECOND = 2.0f;

    engine::Ref<engine::GameObject> shadow;
    int layerMask = -1;
    float shadowOpacity = 1.0f;
    engine::Vector3 localShadowOffset;
    engine::Vector3 rampOffset;
    engine::Quaternion normalRotation =
        engine::Quaternion::FromToRotation(engine::Vector3::Up(), engine::Vector3::Forward());
    bool shadowEnabled = true;

    void SetShadowEnabled(bool enabled) { shadowEnabled = enabled; }
    // The stairs' inner collider: a shadow that meets it stays where it was.
    static bool IsShadowBlackListed(const engine::Transform* hit);
    // The property id of "_Opacity".
    static int Opacity();

    // Run-time state.
    engine::Ref<engine::GameObject> localShadow;
    engine::Ref<engine::Renderer> shadowRenderer;
    engine::Ref<engine::Material> shadowMaterial;
    bool fadingShadow = false;
    float opacity = 0.0f;
    engine::Ref<engine::Camera> camera1;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowShadow(bool visible);

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
