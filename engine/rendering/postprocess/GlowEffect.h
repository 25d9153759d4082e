#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class TypeRegistry;

// On a camera: a soft glow over the whole picture, every bright and mid tone spreading a little light around
// it; `glowIntensity` 0 is none, 1 a faint haze, 5 a strong dreamy bloom. Drawn by the post-processing stack of
// a camera with a PostProcessLayer, or on its own for a camera without one; 0 (or disabled) costs nothing.
class GlowEffect : public Behaviour {
public:
    float glowIntensity = 1.0f;
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
