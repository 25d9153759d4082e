/*
 * Registers the UI's enums and component types, then takes the creator away from the types that
 * serve only as bases. The order matters at both ends: base types precede the types that name
 * them, and the creators are cleared once all registrations are done.
 */
#include "engine/ui/UiTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Mask.h"
#include "engine/ui/canvas/ParticleSystemGraphic.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UIBehaviour.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/text/Text.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    // These three enums are the types of text settings and go in before Text.
    registry.Enum<FontStyle>("FontStyle", FONT_STYLE_NAMES);
    registry.Enum<HorizontalWrapMode>("HorizontalWrapMode", HORIZONTAL_WRAP_MODE_NAMES);
    registry.Enum<VerticalWrapMode>("VerticalWrapMode", VERTICAL_WRAP_MODE_NAMES);

    RectTransform::RegisterType(registry);
    // Comes before Canvas and CanvasScaler, which both name UIBehaviour as their base when they
    // register.
    UIBehaviour::RegisterType(registry);
    Canvas::RegisterType(registry);
    CanvasScaler::RegisterType(registry);
    CanvasGroup::RegisterType(registry);
    Graphic::RegisterType(registry);
    Image::RegisterType(registry);
    RawImage::RegisterType(registry);
    ParticleSystemGraphic::RegisterType(registry);
    Text::RegisterType(registry);
    Mask::RegisterType(registry);
    RectMask2D::RegisterType(registry);
    LayoutElement::RegisterType(registry);
    LayoutGroup::RegisterType(registry);
    HorizontalOrVerticalLayoutGroup::RegisterType(registry);
    HorizontalLayoutGroup::RegisterType(registry);
    VerticalLayoutGroup::RegisterType(registry);
    GridLayoutGroup::RegisterType(registry);
    ContentSizeFitter::RegisterType(registry);
    AspectRatioFitter::RegisterType(registry);
    // Bases are never made by name.
    for (const char* name : {"UIBehaviour", "Graphic", "LayoutGroup", "HorizontalOrVerticalLayoutGroup"}) {
        // TryFind gives read-only access, hence the cast. Each name in the list must match one
        // registered above, because the result is used directly.
        auto* info = const_cast<TypeInfo*>(registry.TryFind(name));
        // Only the base's own entry changes; the types built on it, such as Canvas on UIBehaviour,
        // keep their creators.
        info->createComponent = nullptr;
    }
}

}  // namespace engine
