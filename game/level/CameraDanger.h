#pragma once

#include "engine/core/Behaviour.h"
#include "engine/rendering/Material.h"

// The main camera's danger view. For now it only finds the backdrop eye's material, which portals show as their
// background; dressing the eye and the danger mood come with the rest of the camera's views.
class CameraDanger : public engine::Behaviour {
public:
    // The material of "bg_eye_open/Cube" below the camera, taken at the first frame.
    engine::Ref<engine::Material> backgroundEye;

    void Start() override;
};
