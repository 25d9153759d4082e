#pragma once

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The trigger below a manhole: the sleepwalker who reaches it is taken out of the level, far below.
class ManholeHideRir : public Script {
public:
    static constexpr float HIDE_DEPTH = 100.0f;

    void OnTriggerEnter(engine::Collider* other) override;
    static void RegisterType(engine::TypeRegistry& registry);
};
