#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/common/Script.h"

// Places a copy of the trailer template at the origin in every scene but the credits.
class InstatiateTrailer : public Script {
public:
    engine::Ref<engine::GameObject> TrailerPrefab;

    void Awake() override;
};
