#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/rendering/materials/Material.h"

namespace engine {
class TypeRegistry;
}

// A debugging aid: a tap or the A key puts the next of `materials` on the object's renderer, whose material's name
// shows in the corner of the screen.
class MaterialChanger : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Material>> materials;
    int index = 0;

    void Update() override;
    void OnGUI() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
