#pragma once

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class TypeRegistry;

// Friction and bounciness of a surface; an asset shared by colliders. Values are read at every contact update,
// so edits and swaps take effect at the next step.
class PhysicMaterial : public Object {
public:
    // Its fields and methods, for scene files and calls by name.
    static void RegisterType(TypeRegistry& registry);

    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string materialName) { name = std::move(materialName); }

    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

}  // namespace engine
