#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/ui/canvas/Image.h"

namespace engine {
class TypeRegistry;
}

// Shows one sprite of a list on its object's image (the fast-forward button: 0 idle, 1 active).
class ImageSwapper : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Sprite>> sprites;

    // An index outside the list changes nothing.
    void SetImage(int index);

private:
    engine::Ref<engine::Image> cachedImage;
    bool awoken = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
