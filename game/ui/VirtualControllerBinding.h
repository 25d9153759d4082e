#pragma once

#include "engine/core/Behaviour.h"

// At its first frame the object's toggle shows whether the on-screen joystick was chosen.
class VirtualControllerBinding : public engine::Behaviour {
public:
    void Start() override;
};
