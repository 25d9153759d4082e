#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/rendering/materials/Material.h"

namespace engine {
class TypeRegistry;
}

// Sets one float of a material once, at the first frame.
class FloatSetup : public engine::Behaviour {
public:
    engine::Ref<engine::Material> material;
    std::string propertyName;
    float value = 0.0f;

    void Start() override {
        if (engine::Material* m = material.Get()) m->SetFloat(propertyName, value);
    }
    static void RegisterType(engine::TypeRegistry& registry);
};
