#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Stands in for the creature's arrival in a level that has no creature (the developers' test levels): at its
// first frame it starts the sleepwalker's short pause, after which he walks.
class TestLevelStart : public Script {
public:
    float pause = 1.0f;

    void Start() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
