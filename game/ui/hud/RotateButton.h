#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/gui/Texture2D.h"
#include "engine/math/Rect.h"

namespace engine {
class TypeRegistry;
}

// A button at the lower left, shown while the creature carries an apple or a fish.
class RotateButton : public engine::Behaviour {
public:
    static constexpr const char* TOOLTIP = "RotateButton";

    engine::Ref<engine::Texture2D> rotationTexture;

    bool ButtonPushed() const { return buttonPushed; }
    bool MouseOverButton() const { return mouseOverButton; }

    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    bool buttonPushed = false;
    bool mouseOverButton = false;
    engine::Rect rotationRect;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
