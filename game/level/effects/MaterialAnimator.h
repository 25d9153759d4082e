#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/materials/Material.h"

namespace engine {
class TypeRegistry;
}

// Sprite-sheet frames: every 1 / `speed` seconds of game time the renderer's own material shows the next of
// `vectorFrames` (tiling x, y, offset x, y of its main texture), round and round; a paused game holds its frame.
class MaterialAnimator : public engine::Behaviour {
public:
    float speed = 1.0f;
    std::vector<engine::Vector4> vectorFrames;

    int index = 0;
    float delay = 1.0f;
    float nextFrame = 0.0f;
    engine::Ref<engine::Material> animationMaterial;
    int propertyID = 0;

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
