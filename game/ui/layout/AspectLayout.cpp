/*
 * Derives one side of the rectangle from the other and reports it through the layout getters.
 * UpdateLayout does the calculation on enabling, on a change of the rectangle or when called
 * directly, and stores it through SetDrivenValue, which marks the element dirty only if the value
 * differs. The next active Update turns that mark into a layout rebuild.
 */
#include "game/ui/layout/AspectLayout.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"

void AspectLayout::SetLayoutProperty(LayoutProperty value) {
    if (m_layoutProperty == value) return;
    m_layoutProperty = value;
    SetDirty();
}

void AspectLayout::SetAspectMode(AspectMode value) {
    if (m_aspectMode == value) return;
    m_aspectMode = value;
    SetDirty();
}

void AspectLayout::SetAspectRatio(float value) {
    if (m_aspectRatio == value) return;
    m_aspectRatio = value;
    SetDirty();
}

void AspectLayout::SetDrivenValue(float value) {
    // This comparison lets the cycle end: a rebuild that resizes the rectangle calls for the value
    // again, and an unchanged result asks for no further rebuild.
    if (m_DrivenValue == value) return;
    m_DrivenValue = value;
    SetDirty();
}

void AspectLayout::UpdateLayout() {
    const engine::RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const engine::Rect r = rect->GetRect();
    switch (m_aspectMode) {
        // The ratio is the driven side over the driving side in both modes: a width of 200 with
        // ratio 0.5 gives a height of 100, and in the other mode a height of 200 gives a width of
        // 100.
        case AspectMode::WidthControlsHeight: SetDrivenValue(r.width * m_aspectRatio); break;
        case AspectMode::HeightControlsWidth: SetDrivenValue(r.height * m_aspectRatio); break;
        case AspectMode::None: break;
    }
}

float AspectLayout::Query(AspectMode drivenBy, LayoutProperty property) const {
    // The value -1 means no opinion. The getters ask with one of the two driving modes, so in mode
    // None they all return -1, whatever m_DrivenValue still holds.
    return m_aspectMode == drivenBy && m_layoutProperty == property ? m_DrivenValue : -1.0f;
}

float AspectLayout::MinWidth() const { return Query(AspectMode::HeightControlsWidth, LayoutProperty::Minimum); }
float AspectLayout::PreferredWidth() const { return Query(AspectMode::HeightControlsWidth, LayoutProperty::Preferred); }
float AspectLayout::FlexibleWidth() const { return Query(AspectMode::HeightControlsWidth, LayoutProperty::Flexible); }
float AspectLayout::MinHeight() const { return Query(AspectMode::WidthControlsHeight, LayoutProperty::Minimum); }
float AspectLayout::PreferredHeight() const {
    return Query(AspectMode::WidthControlsHeight, LayoutProperty::Preferred);
}
float AspectLayout::FlexibleHeight() const { return Query(AspectMode::WidthControlsHeight, LayoutProperty::Flexible); }

void AspectLayout::Awake() {
    engine::UIBehaviour::Awake();
    SetDirty();
}

void AspectLayout::OnEnable() {
    engine::UIBehaviour::OnEnable();
    SetDirty();
    UpdateLayout();
}

void AspectLayout::OnDisable() {
    // Marked directly, because Update does nothing for an inactive element and a dirty flag would
    // wait until it is enabled again.
    engine::LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
    engine::UIBehaviour::OnDisable();
}

void AspectLayout::OnRectTransformDimensionsChange() {
    if (IsActive()) UpdateLayout();
}

void AspectLayout::Update() {
    // The layout runs again only in the frame after a change.
    if (!isDirty || !IsActive()) return;
    // Cleared before the rebuild, so that a new driven value found during it can set the flag
    // again for the next Update.
    isDirty = false;
    engine::LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
    engine::Canvas::ForceUpdateCanvases();
}

void AspectLayout::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<AspectMode>("AspectLayout.AspectMode", ASPECT_MODE_NAMES);
    registry.Enum<LayoutProperty>("AspectLayout.LayoutProperty", LAYOUT_PROPERTY_NAMES);
    registry.Register<AspectLayout, engine::UIBehaviour>("AspectLayout")
        .Field("m_layoutProperty", &AspectLayout::m_layoutProperty)
        .Field("m_aspectMode", &AspectLayout::m_aspectMode)
        .Field("m_aspectRatio", &AspectLayout::m_aspectRatio)
        .Field("m_DrivenValue", &AspectLayout::m_DrivenValue)
        .Method("SetDirty", &AspectLayout::SetDirty)
        .Method("UpdateLayout", &AspectLayout::UpdateLayout);
}
