#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The backdrop below the camera: scaled to cover the view at every size.
class BackgroundScale : public Script {
public:
    static constexpr float height = 9.4f;
    static constexpr float width = 25.7f;

    void Update() override { PerformScale(); }
    void PerformScale();
    static void RegisterType(engine::TypeRegistry& registry);
};
