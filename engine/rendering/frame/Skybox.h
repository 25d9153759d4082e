#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class TypeRegistry;
class Material;

// On a camera's object: the skybox that camera draws instead of the scene's.
class Skybox : public Behaviour {
public:
    Ref<Material> material;
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
