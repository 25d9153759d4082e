#pragma once

#include <memory>

#include "game/characters/walker/GloveInformation.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// On a glove's collider object: the glove's forward is the direction a walker takes at its cell centre.
class GloveDirectionChanger : public Script {
public:
    std::shared_ptr<GloveInformation> GetGloveInformation(float height);
    engine::Vector3 GetDirection();
    static void RegisterType(engine::TypeRegistry& registry);
};
