/*
 * Stretches the overlay to the main camera's view, a little larger by its scale factor.
 */
#include "game/level/camera/VignettingScale.h"

#include "engine/registry/TypeBuilder.h"
#include "game/level/camera/OrtographicSize.h"

void VignettingScale::PerformScale() {
    const float s = OrtographicSize::GetValue();
    // With size 5, aspect 1.6 and scale 1.1 this gives 17.6 by 11.
    Transform()->SetLocalScale({OrtographicSize::ScreenAspect() * 2.0f * s * scale, 2.0f * s * scale, 1.0f});
}

void VignettingScale::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<VignettingScale, Script>("VignettingScale").Field("scale", &VignettingScale::scale);
}
