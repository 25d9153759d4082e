/*
 * Sets one uniform scale from the current orthographic size, so the backdrop keeps its proportions
 * while it covers the view.
 */
#include "game/level/camera/BackgroundScale.h"

#include <algorithm>

#include "engine/registry/TypeBuilder.h"
#include "game/level/camera/OrtographicSize.h"

void BackgroundScale::PerformScale() {
    const float s = OrtographicSize::GetValue();
    // The larger ratio wins: size 4.7 at aspect 2 gives 1.0 for the height and about 0.73 for the
    // width, so 1.0.
    const float m = std::max(2.0f * s / height, 2.0f * s * OrtographicSize::ScreenAspect() / width);
    Transform()->SetLocalScale({m, m, 1.0f});
}

void BackgroundScale::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<BackgroundScale, Script>("BackgroundScale");
}
