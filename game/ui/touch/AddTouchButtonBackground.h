#pragma once

#include "engine/core/Behaviour.h"
#include "engine/rendering/meshes/SpriteRenderer.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/touch/TouchButtonControl.h"

namespace engine {
class TypeRegistry;
}

// Puts a background picture behind the touch button on its object, as tall as the button's own sprite, and keeps
// its colour in step with the button's.
class AddTouchButtonBackground : public engine::Behaviour {
public:
    engine::Ref<engine::Sprite> backgroundSprite;

    engine::SpriteRenderer* BackgroundRenderer() const { return backgroundRenderer.Get(); }

    void Awake() override;
    void Update() override;

private:
    void AddBackground();

    engine::Ref<engine::TouchButtonControl> button;
    engine::Ref<engine::SpriteRenderer> backgroundRenderer;
    bool warned = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
