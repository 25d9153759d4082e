#pragma once

#include "engine/core/Behaviour.h"
#include "engine/rendering/frame/Renderer.h"

namespace engine {
class TypeRegistry;
}

// A second plane that shows what the camera's scrolling backdrop shows: every frame its own material takes all
// values of the material of the first SlideUV on the main camera or below it.
class CloneWorldPlane : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> originalRenderer;
    engine::Ref<engine::Renderer> cloneRenderer;

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
