#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "launcher/Scripts/Misc/IInterpolatee.h"

namespace engine {
class Graphic;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// Tints a graphic: colour = origin + (destination - origin) x v (limited to 0..1) per channel, alpha included;
// the graphic is switched off at v <= 0 when disableAtZero is set.
class ImageColorInterpolatee final : public engine::Behaviour, public IInterpolatee {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    float T() const { return t; }
    void SetT(float value) override;

    void Start() override;

    engine::Ref<engine::Graphic> image;
    engine::Color originColor = engine::Color::White();
    engine::Color destinationColor = engine::Color::White();
    float t = 0.0f;
    bool setAtStart = false;
    bool disableAtZero = false;
};

}  // namespace Corvane::Launcher
