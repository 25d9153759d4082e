#pragma once

#include <string>

#include "game/common/Script.h"

// Sets the speed of one clip of its object's player at the first frame.
class SetAnimationSpeed : public Script {
public:
    std::string animationClipName;
    float animationSpeed = 1.0f;

    void Start() override;
};
