#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// The radius, in pixels, of the touch zone around the creature. Kept as scene data; nothing reads it.
class InteractionZone : public engine::Behaviour {
public:
    int zoneRadius = 64;

    int RadiusSquared() const { return radiusSquared; }
    void Start() override { radiusSquared = zoneRadius * zoneRadius; }

private:
    int radiusSquared = 0;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
