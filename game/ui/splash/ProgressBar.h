#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/gui/Texture2D.h"
#include "engine/math/Rect.h"

namespace engine {
class TypeRegistry;
}

// The loading scene's bar on the virtual screen. The loading component writes targetProgress (0..1); the bar
// follows it at `speed` per second of game time and shows the filled part cropped, not squeezed.
class ProgressBar : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnGUI() override;

    float targetProgress = 0.0f;
    float progress = 0.0f;
    float speed = 0.5f;
    engine::Ref<engine::Texture2D> loadFrame;
    engine::Ref<engine::Texture2D> loadBar;
    // Centre x, centre y, width and height in percent of the virtual screen, one per aspect.
    engine::Rect progressbar4x3;
    engine::Rect progressbar16x10;
    // The bar in virtual units.
    engine::Rect internalProgressbar;

private:
    void ComputeRect();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
