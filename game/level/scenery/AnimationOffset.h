#pragma once

#include "engine/animation/Animation.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Starts its object's clips at a random point, so that scenery placed many times does not move in step, and
// keeps the default clip going.
class AnimationOffset : public Script {
public:
    engine::Ref<engine::Animation> cachedAnimation;

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
