#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// A vignette overlay sized to the view.
class VignettingScale : public Script {
public:
    float scale = 1.1f;

    void Update() override { PerformScale(); }
    void PerformScale();
    static void RegisterType(engine::TypeRegistry& registry);
};
