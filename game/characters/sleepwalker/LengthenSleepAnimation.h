#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Stretches the "Sleepy" clip of its object's clip player so that one pass lasts 12.5 seconds.
class LengthenSleepAnimation : public Script {
public:
    static constexpr float targetLength = 12.5f;

    void Start() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
