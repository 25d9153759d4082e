/*
 * Sets a canvas group's opacity from a progress value and, on request, switches input for the
 * group and this object's selectables along with it.
 */
#include "launcher/Scripts/Misc/CanvasGroupInterpolatee.h"

#include "engine/math/Mathf.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"

namespace Corvane::Launcher {

void CanvasGroupInterpolatee::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CanvasGroupInterpolatee, engine::Behaviour>("CanvasGroupInterpolatee")
        .Qualified("Corvane.Launcher.CanvasGroupInterpolatee", "Corvane.Launcher")
        .Field("canvasGroup", &CanvasGroupInterpolatee::canvasGroup)
        .Field("alphaControlsInteraction", &CanvasGroupInterpolatee::alphaControlsInteraction)
        .Field("inverseT", &CanvasGroupInterpolatee::inverseT)
        .Field("maxAlpha", &CanvasGroupInterpolatee::maxAlpha);
}

float CanvasGroupInterpolatee::T() const {
    // Reads the opacity back, not the value last passed to SetT: with maxAlpha 0.5, SetT(1) leaves
    // 0.5 here.
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group ? group->alpha : 0.0f;
}

void CanvasGroupInterpolatee::SetT(float value) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    const float a = engine::Mathf::Clamp01(maxAlpha * value);
    // With maxAlpha 0.8 and value 0.5, a is 0.4, so the opacity is 0.4, or 0.6 with inverseT.
    group->alpha = inverseT ? 1.0f - a : a;
    if (!alphaControlsInteraction) return;
    const bool interactive = value > 0.0f;
    group->interactable = interactive;
    group->blocksRaycasts = interactive;
    // The flag, not an empty list, marks the search as done, so an object without selectables is
    // searched once; selectables added later are not picked up.
    if (!selectablesFound_) {
        selectablesFound_ = true;
        for (engine::Selectable* selectable : GetComponents<engine::Selectable>()) selectables_.push_back(selectable);
    }
    for (const engine::Ref<engine::Selectable>& selectable : selectables_)
        if (selectable) selectable->SetInteractable(interactive);
}

}  // namespace Corvane::Launcher
