#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class TypeRegistry;
class Material;

// Throws its material's "_ShadowTex" (or "_MainTex"; a soft round blob when it has neither) onto what lies in
// front of it, shading it toward "_ShadeColor" (a deep blue-black unless set) by the picture's alpha x "_Color"'s
// alpha: the blob shadows under the characters.
// It looks along its transform's forward axis. Layers in `ignoreLayers` receive nothing.
class Projector : public Behaviour {
public:
    Ref<Material> material;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;
    int ignoreLayers = 0;

    // World space to the projector's clip space (x, y, z in -1..1 inside its volume).
    Matrix4x4 ProjectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
