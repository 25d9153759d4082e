#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class TypeRegistry;
}

// Holds its object at its starting place plus `offset`, which a clip may animate: the clip moves the object
// relative to wherever the scene put it.
class SwanshipAnimationOffset : public engine::Behaviour {
public:
    engine::Vector3 offset;
    engine::Vector3 startPosition;
    engine::Ref<engine::Transform> transform;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
