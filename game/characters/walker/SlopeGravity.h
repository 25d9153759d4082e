#pragma once

#include <memory>

#include "game/characters/walker/GravityVolumes.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// A 45-degree slope volume (a trigger tagged "Slope"). It rises along its forward axis, from the bottom of its box's
// near face to the top of its far face.
class SlopeGravity : public Script {
public:
    // How far the slope's line reaches past either end of its box.
    static constexpr float LINE_EXTENSION = 0.34f;

    engine::Quaternion Rotation;
    engine::Vector3 Gravity;
    engine::Vector3 StartPosition;
    engine::Vector3 EndPosition;

    void Start() override;
    std::shared_ptr<SlopeInformation> GetSlopeInformation(float height);
    static void RegisterType(engine::TypeRegistry& registry);
};
