#pragma once

#include <limits>

#include "engine/math/Vector3.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/meshes/LineRenderer.h"
#include "game/common/Interpolate.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The direction indicator: a line from the creature to where the player steers it, fully shown while the finger
// steers and fading out after the last refresh. Shown only with setting "DirectionIndicator".
class PlayerLeash : public Script {
public:
    engine::Vector3 Target;
    float LastUpdate = -std::numeric_limits<float>::infinity();
    Interpolation fadeInterpolation = Interpolation::Linear;
    float fadeDuration = 0.8f;
    // Where along the line the indicator object itself sits.
    float position = 0.5f;
    engine::Vector3 originOffset;
    engine::Vector3 targetOffset;
    engine::Ref<engine::LineRenderer> lineRenderer;

    void Start() override;
    void Update() override;

private:
    void ApplyTransparency();

    int colorId = 0;
    int mainTexStId = 0;
    engine::Ref<engine::Transform> model;
    engine::Ref<engine::Transform> particles;
    engine::Ref<engine::Material> lineMaterial;
    engine::Ref<engine::Material> particlesMaterial;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
