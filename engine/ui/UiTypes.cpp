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
    registry.Enum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    registry.Enum<CanvasScaler::ScaleMode>(
        "UiScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"ConstantPhysicalSize", 2}});
    registry.Enum<CanvasScaler::ScreenMatchMode>("ScreenMatchMode",
                                                 {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    registry.Enum<CanvasScaler::Unit>(
        "PhysicalUnit", {{"Centimeters", 0}, {"Millimeters", 1}, {"Inches", 2}, {"Points", 3}, {"Picas", 4}});
    registry.Enum<Image::Type>("ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Filled", 3}});
    registry.Enum<Image::FillMethod>("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 4}});
    registry.Enum<FontStyle>("FontStyle", {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
    registry.Enum<HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}});
    registry.Enum<VerticalWrapMode>("VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});

    registry.Register<RectTransform, Transform>("RectTransform")
        .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
    registry.Register<UIBehaviour, Behaviour>("UIBehaviour");
    registry.Register<Canvas, UIBehaviour>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("pixelPerfect", &Canvas::pixelPerfect)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .Property("scaleFactor", &Canvas::ScaleFactor, &Canvas::SetScaleFactor);
    registry.Register<CanvasScaler, UIBehaviour>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("physicalUnit", &CanvasScaler::physicalUnit)
        .Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI)
        .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI);
    registry.Register<CanvasGroup, Behaviour>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    registry.Register<Graphic, UIBehaviour>("Graphic")
        .Property("color", &Graphic::Color, &Graphic::SetColor)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("maskable", &Graphic::maskable);
    registry.Register<Image, Graphic>("Image")
        .Property("sprite", &Image::SpriteRef, &Image::SetSpriteRef)
        // "type" names the component in scene data.
        .Property("imageType", &Image::GetType, &Image::SetType)
        .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Property("fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise)
        .Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin)
        .Property("fillCenter", &Image::FillCenter, &Image::SetFillCenter)
        .Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect)
        .Method("SetNativeSize", &Image::SetNativeSize);
    registry.Register<RawImage, Graphic>("RawImage")
        .Property("texture", &RawImage::TextureRef, &RawImage::SetTextureRef)
        .Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect);
    registry.Register<Text, Graphic>("Text")
        .Property("text", &Text::GetText, &Text::SetText)
        .Property("font", &Text::GetFont, &Text::SetFont)
        .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
        .Property("fontStyle", &Text::GetFontStyle, &Text::SetFontStyle)
        .Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing)
        .Property("supportRichText", &Text::SupportRichText, &Text::SetSupportRichText)
        .Property("alignment", &Text::Alignment, &Text::SetAlignment)
        .Property("horizontalOverflow", &Text::HorizontalOverflow, &Text::SetHorizontalOverflow)
        .Property("verticalOverflow", &Text::VerticalOverflow, &Text::SetVerticalOverflow);
    registry.Register<Mask, UIBehaviour>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    registry.Register<RectMask2D, UIBehaviour>("RectMask2D");
    registry.Enum<GridLayoutGroup::Corner>("GridCorner", {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}});
    registry.Enum<GridLayoutGroup::Axis>("GridAxis", {{"Horizontal", 0}, {"Vertical", 1}});
    registry.Enum<GridLayoutGroup::Constraint>("GridConstraint",
                                               {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    registry.Enum<ContentSizeFitter::FitMode>("FitMode", {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
    registry.Enum<AspectRatioFitter::AspectMode>("AspectMode", {{"None", 0},
                                                                {"WidthControlsHeight", 1},
                                                                {"HeightControlsWidth", 2},
                                                                {"FitInParent", 3},
                                                                {"EnvelopeParent", 4}});
    registry.Register<LayoutElement, UIBehaviour>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
    registry.Register<LayoutGroup, UIBehaviour>("LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
    registry.Register<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    registry.Register<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
        .Property("cellSize", &GridLayoutGroup::CellSize, &GridLayoutGroup::SetCellSize)
        .Property("spacing", &GridLayoutGroup::Spacing, &GridLayoutGroup::SetSpacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    registry.Register<ContentSizeFitter, UIBehaviour>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
    registry.Register<AspectRatioFitter, UIBehaviour>("AspectRatioFitter")
        .Property("aspectMode", &AspectRatioFitter::GetAspectMode, &AspectRatioFitter::SetAspectMode)
        .Property("aspectRatio", &AspectRatioFitter::AspectRatio, &AspectRatioFitter::SetAspectRatio);
    // Bases are never made by name.
    for (const char* name : {"UIBehaviour", "Graphic", "LayoutGroup", "HorizontalOrVerticalLayoutGroup"}) {
        auto* info = const_cast<TypeInfo*>(registry.TryFind(name));
        info->createComponent = nullptr;
    }
}

}  // namespace engine
