#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// A trail mark the route scout leaves on the floor: it lies on its cell, facing along the grid, stays for
// `livingTime` and then fades out over `fadeOutTime` and goes away.
class TrailNode : public Script {
public:
    float livingTime = 1.0f;
    float fadeOutTime = 1.0f;
    float startTime = 0.0f;
    bool fadeOut = false;

    // One fading step: the mark's colour loses this frame's share of its alpha; at none left it is destroyed.
    void FadeOut();

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
