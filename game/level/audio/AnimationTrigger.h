#pragma once

#include <string>
#include <vector>

#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Adds animation events calling a method at given frames of a clip.
class AnimationTrigger : public Script {
public:
    std::string targetAnimationClip;
    std::vector<int> triggerFrames;
    std::string targetFunctionName;

    void Start() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
