#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Places a copy of the trailer template at the origin in every scene but the credits.
class InstatiateTrailer : public Script {
public:
    engine::Ref<engine::GameObject> TrailerPrefab;

    void Awake() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
