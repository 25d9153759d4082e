#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/registry/CallbackList.h"

namespace engine {
class TypeRegistry;
}

// Cycles through `colors`, blending from each to the next in 1 / `speed` seconds, and hands every frame's colour
// to `onColorChanged` (bound in scene data). One colour stays; no colours signal nothing.
class ColorFlash : public engine::Behaviour {
public:
    using ColorEvent = engine::CallbackList1<engine::Color>;

    float speed = 1.0f;
    std::vector<engine::Color> colors;
    ColorEvent onColorChanged;

    float progress = 0.0f;
    int index = 0;
    engine::Color sourceColor;

    void Start() override;
    void Update() override;

private:
    void Advance();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
