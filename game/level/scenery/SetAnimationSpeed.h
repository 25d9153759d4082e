#pragma once

#include <string>

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Sets the speed of one clip of its object's player at the first frame.
class SetAnimationSpeed : public Script {
public:
    std::string animationClipName;
    float animationSpeed = 1.0f;

    void Start() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
