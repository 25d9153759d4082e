/*
 * Holds a text's settings and turns them into geometry. Each setter drops an unchanged value,
 * otherwise stores it and marks the graphic dirty through Changed. GetGenerationSettings bundles
 * the stored values for both measuring and drawing; those use separate generators, so asking for a
 * preferred size does not go through the one that fills the mesh.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Changed() { SetAllDirty(); }

void Text::SetText(const std::string& text) {
    // Setting the same text again, even every frame, costs a comparison and no rebuild.
    if (text == text_) return;
    text_ = text;
    Changed();
}

void Text::SetFont(const std::string& family) {
    if (family == font_) return;
    font_ = family;
    Changed();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Text::SetFontStyle(engine::FontStyle style) {
    if (style == fontStyle_) return;
    fontStyle_ = style;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetSupportRichText(bool rich) {
    if (rich == richText_) return;
    richText_ = rich;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == horizontalOverflow_) return;
    horizontalOverflow_ = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode == verticalOverflow_) return;
    verticalOverflow_ = mode;
    Changed();
}

TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const {
    TextGenerationSettings s;
    s.font = font_;
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.textAnchor = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.generationExtents = extents;
    s.color = color_;
    // Without a rect transform the pivot keeps the settings' default.
    if (const RectTransform* rt = GetRectTransform()) s.pivot = rt->Pivot();
    const Canvas* canvas = GetCanvas();
    // A nested screen-space canvas takes its root's factor: with the root at 2 this gives 2. No
    // canvas, or a world-space one, gives 1.
    s.scaleFactor = canvas && canvas->renderMode != RenderMode::WorldSpace ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    return s;
}

float Text::PreferredWidth() const {
    // Zero extents keep the current rect's size out of the measurement.
    return layoutGenerator_.GetPreferredWidth(text_, GetGenerationSettings({0.0f, 0.0f}));
}

float Text::PreferredHeight() const {
    const RectTransform* rt = GetRectTransform();
    // Wrapping makes the height depend on the width, so the rect's width must be settled before
    // this is asked.
    const float width = rt ? rt->GetRect().width : 0.0f;
    return layoutGenerator_.GetPreferredHeight(text_, GetGenerationSettings({width, 0.0f}));
}

void Text::OnPopulateMesh(UiGeometry& geometry) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    // Populate has to run first: Geometry hands over what the generator holds.
    generator_.Populate(text_, GetGenerationSettings(rt->GetRect().Size()));
    geometry = generator_.Geometry();
}

}  // namespace engine
