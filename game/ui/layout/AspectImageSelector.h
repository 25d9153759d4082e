#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {
class TypeRegistry;
}

// At its first frame gives the image the sprite whose shape best fits the image's rectangle. A sprite fits when
// it is at most a little wider (width over height) than the rectangle; until a fitting one has been seen a
// non-fitting one may take the place, so the list's order matters.
class AspectImageSelector : public engine::Behaviour {
public:
    static constexpr float FIT_TOLERANCE = 0.01f;

    engine::Ref<engine::Image> image;
    engine::Ref<engine::RectTransform> transform;
    std::vector<engine::Ref<engine::Sprite>> sprites;

    // The choice for a rectangle of that aspect (null for an empty list).
    engine::Sprite* Choose(float aspect) const;

    void Start() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
