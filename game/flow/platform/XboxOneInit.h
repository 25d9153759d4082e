#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// The console edition's start component: sends the director to the start scene every frame.
class XboxOneInit : public engine::Behaviour {
public:
    int frame = 0;

    void Awake() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
