#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/materials/Material.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Turns the sky of the skybox on its object by the Euler angles (degrees), which an animation may drive.
class RotateSkybox : public Script {
public:
    float rotateX = 0.0f;
    float rotateY = 0.0f;
    float rotateZ = 0.0f;

    engine::Quaternion rotation;
    engine::Matrix4x4 matrix = engine::Matrix4x4::Identity();
    engine::Ref<engine::Material> material;

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
