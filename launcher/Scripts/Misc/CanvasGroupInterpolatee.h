#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "launcher/Scripts/Misc/IInterpolatee.h"

namespace engine {
class CanvasGroup;
class Selectable;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// Fades a canvas group: opacity a = maxAlpha x v (limited to 0..1), or 1 - a with inverseT. With
// alphaControlsInteraction the group and the selectables on this object take input only while v > 0 (whatever
// inverseT says).
class CanvasGroupInterpolatee final : public engine::Behaviour, public IInterpolatee {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // The group's opacity.
    float T() const;
    void SetT(float value) override;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool alphaControlsInteraction = false;
    bool inverseT = false;
    float maxAlpha = 1.0f;

private:
    // Found on first use and kept.
    std::vector<engine::Ref<engine::Selectable>> selectables_;
    bool selectablesFound_ = false;
};

}  // namespace Corvane::Launcher
