#pragma once

#include "engine/core/Behaviour.h"
#include "engine/registry/EnumNames.h"

namespace engine {

class TypeRegistry;

// The antialiasing a camera's post-processing layer applies as its last pass.
enum class PostProcessAntialiasing { None = 0, FastApproximate = 1, SubpixelMorphological = 2 };
inline constexpr EnumName<PostProcessAntialiasing> POST_PROCESS_ANTIALIASING_NAMES[] = {
    {PostProcessAntialiasing::None, "None"},
    {PostProcessAntialiasing::FastApproximate, "FastApproximate"},
    {PostProcessAntialiasing::SubpixelMorphological, "SubpixelMorphological"}};

// On a camera: its picture goes through the post-processing stack (the effects of the enabled volumes, the
// camera's GlowEffect) and the antialiasing chosen here, after the scene is drawn and before the interface and
// the immediate-mode GUI are drawn over it. With every effect off and no antialiasing the camera draws straight
// to its target as if it had no layer: nothing extra is drawn.
class PostProcessLayer : public Behaviour {
public:
    PostProcessAntialiasing antialiasingMode = PostProcessAntialiasing::None;
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
