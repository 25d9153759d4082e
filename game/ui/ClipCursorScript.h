#pragma once

#include "engine/core/Behaviour.h"

// Removes its own object at its first frame.
class ClipCursorScript : public engine::Behaviour {
public:
    void Start() override { engine::Object::Destroy(GetGameObject()); }
};
