/*
 * Keeps a control's sprites at a size that suits the screen's density. Awake subscribes to the
 * control's creation, Initialize then records each sprite's size as its reference, and Update
 * polls the density and acts when the factor has changed. New sizes are computed from the recorded
 * ones and not from the current ones, so repeated changes do not add up.
 */
#include "game/ui/touch/TouchControlScaler.h"

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "game/ui/touch/ITouchControlNonAlloc.h"

ITouchControlNonAlloc* TouchControlScaler::TouchControl() const {
    return dynamic_cast<ITouchControlNonAlloc*>(touchControl.Get());
}

void TouchControlScaler::Awake() {
    if (auto* c = GetGameObject()->GetComponent<ITouchControlNonAlloc>()) {
        touchControl = dynamic_cast<engine::Component*>(c);
        c->AddOnControlCreated(engine::Delegate<>(this, &TouchControlScaler::Initialize));
    }
    if (ReferenceDPI <= 0)
        engine::Logger::Warning("TouchControlScaler on '" + GetGameObject()->name +
                                "' has no reference density; its control keeps its size.");
}

void TouchControlScaler::Initialize() {
    ITouchControlNonAlloc* c = TouchControl();
    if (initialized || !c) return;
    for (engine::TouchSprite* s : c->TouchSprites()) referenceSpriteSizes[s] = s->size;
    InitializeInternal();
    c->RemoveOnControlCreated(engine::Delegate<>(this, &TouchControlScaler::Initialize));
    initialized = true;
}

// With a reference of 320 and a limit of 0.5, 320 gives 1, 400 gives 2 - 1.25 = 0.75, and 640
// gives 0, clamped to 0.5. A density of 0 takes the fallback 160 and gives 1.5.
float TouchControlScaler::ScaleFactorFor(float dpi) const {
    if (ReferenceDPI <= 0) return 1.0f;
    if (dpi == 0.0f) dpi = static_cast<float>(FallbackDPI);
    return engine::Mathf::Clamp(2.0f - dpi / static_cast<float>(ReferenceDPI), 1.0f - maxPhysicalScaling,
                                1.0f + maxPhysicalScaling);
}

void TouchControlScaler::Update() {
    const float factor = ScaleFactorFor(engine::Screen::Dpi());
    // Only once the sizes are known: a factor stored before that would hide the first resize for good.
    if (!initialized) return;
    // The stored factor starts at 0, so with the default limit, whose lowest factor is 0.5, the
    // first pass after initialisation resizes.
    if (!engine::Mathf::Approximately(factor, currentScaleFactor)) {
        for (auto& [sprite, size] : referenceSpriteSizes) {
            sprite->size = size * factor;
            sprite->SetDirty(true);
        }
        UpdateScalesInternal(factor);
    }
    currentScaleFactor = factor;
}

void TouchControlScaler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TouchControlScaler, Behaviour>("TouchControlScaler")
        .Field("ReferenceDPI", &TouchControlScaler::ReferenceDPI)
        .Field("FallbackDPI", &TouchControlScaler::FallbackDPI)
        .Field("maxPhysicalScaling", &TouchControlScaler::maxPhysicalScaling);
}
