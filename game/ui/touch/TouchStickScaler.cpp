/*
 * Scales the knob's range along with the sprites. The range is recorded once at initialisation and
 * multiplied by each new factor, so a range of 60 becomes 45 at 0.75 and returns to 60 at 1.
 */
#include "game/ui/touch/TouchStickScaler.h"

#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/touch/TouchStickControl.h"
#include "game/ui/touch/ITouchControlNonAlloc.h"

namespace {
engine::TouchStickControl* Stick(ITouchControlNonAlloc* control) {
    return control ? dynamic_cast<engine::TouchStickControl*>(control->Control()) : nullptr;
}
}  // namespace

void TouchStickScaler::InitializeInternal() {
    engine::TouchStickControl* stick = Stick(TouchControl());
    // Without a stick both references keep their initial values, and later scale updates skip the
    // range.
    if (!stick) {
        engine::Logger::Error("TouchStickScaler on '" + GetGameObject()->name + "' needs a touch stick.");
        return;
    }
    referenceActiveArea = stick->activeArea;
    referenceKnobRange = stick->knobRange;
}

void TouchStickScaler::UpdateScalesInternal(float scaleFactor) {
    if (engine::TouchStickControl* stick = Stick(TouchControl())) stick->knobRange = referenceKnobRange * scaleFactor;
}

void TouchStickScaler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TouchStickScaler, TouchControlScaler>("TouchStickScaler");
}
