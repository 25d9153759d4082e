#pragma once

#include <random>

#include "engine/math/Vector3.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The box a wandering flyer stays in: centred on this object, `size` on each axis.
class ObjectRandomFlyingBounds : public Script {
public:
    engine::Vector3 size;
    // 0 seeds from the clock, so every run wanders differently; any other value repeats the same flight.
    int randomSeed = 0;
    std::mt19937 random;

    // A random point of the box.
    engine::Vector3 GetRandomPosition();

    void Awake() override;

private:
    float Range(float min, float max);

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
