#pragma once

#include "engine/core/Behaviour.h"
#include "engine/rendering/frame/Camera.h"

namespace engine {
class TypeRegistry;
}

// Keeps its object turned as the main camera is, so flat pictures always face the view.
class FaceCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera1;

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
