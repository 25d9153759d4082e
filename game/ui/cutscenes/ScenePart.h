#pragma once

#include <vector>

#include "engine/registry/EnumNames.h"
#include "game/common/Interpolate.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// What a cutscene segment animates.
enum class FadeType : int { Movement = 0, FadeScreenIn = 1, FadeScreenOut = 2, FadeSoundIn = 3, FadeSoundOut = 4 };
inline constexpr engine::EnumName<FadeType> FADE_TYPE_NAMES[] = {{FadeType::Movement, "Movement"},
                                                                 {FadeType::FadeScreenIn, "FadeScreenIn"},
                                                                 {FadeType::FadeScreenOut, "FadeScreenOut"},
                                                                 {FadeType::FadeSoundIn, "FadeSoundIn"},
                                                                 {FadeType::FadeSoundOut, "FadeSoundOut"}};

// One key frame of a cutscene: where the camera stands (this object's position) and how far it is zoomed (the
// orthographic size of the inactive camera on this object), how long the segment that leaves it lasts, what that
// segment animates, and the easing of the segment that arrives here.
class ScenePart : public Script {
public:
    float timeToNext = 2.0f;
    Interpolation interpolationToNext = Interpolation::Linear;
    std::vector<FadeType> types;
    static void RegisterType(engine::TypeRegistry& registry);
};
