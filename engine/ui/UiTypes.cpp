#include "engine/ui/UiTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Enum<FontStyle>("FontStyle", FONT_STYLE_NAMES);
    registry.Enum<HorizontalWrapMode>("HorizontalWrapMode", HORIZONTAL_WRAP_MODE_NAMES);
    registry.Enum<VerticalWrapMode>("VerticalWrapMode", VERTICAL_WRAP_MODE_NAMES);

    RectTransform::RegisterType(registry);
    UIBehaviour::RegisterType(registry);
    Canvas::RegisterType(registry);
    CanvasScaler::RegisterType(registry);
    CanvasGroup::RegisterType(registry);
    Graphic::RegisterType(registry);
    Image::RegisterType(registry);
    RawImage::RegisterType(registry);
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
        auto* info = const_cast<TypeInfo*>(registry.TryFind(name));
        info->createComponent = nullptr;
    }
}

}  // namespace engine
