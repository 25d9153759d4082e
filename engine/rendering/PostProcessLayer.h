#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// The antialiasing a camera's post-processing layer applies as its last pass.
enum class PostProcessAntialiasing { None = 0, FastApproximate = 1, SubpixelMorphological = 2 };

// On a camera: its picture goes through the post-processing stack (the effects of the enabled volumes, the
// camera's GlowEffect) and the antialiasing chosen here, after the scene is drawn and before the interface and
// the immediate-mode GUI are drawn over it. With every effect off and no antialiasing the camera draws straight
// to its target as if it had no layer: nothing extra is drawn.
class PostProcessLayer : public Behaviour {
public:
    PostProcessAntialiasing antialiasingMode = PostProcessAntialiasing::None;
};

}  // namespace engine
