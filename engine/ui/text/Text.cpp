/*
 * Holds a text's settings and turns them into a mesh and preferred sizes through two generators. A
 * setter that changes a value goes through Changed, which drops the cached measures and marks the
 * graphic dirty; the measures are taken again when next asked for. Drawing uses generator_ and
 * measuring layoutGenerator_, so a measure between two drawings leaves the drawn geometry alone.
 */
#include "engine/ui/text/Text.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {

// -1 stands for not measured. The measures are dropped before SetAllDirty, so whatever asks for a
// size in answer to it gets a fresh one.
void Text::Changed() {
    preferredWidth_ = preferredHeight_ = -1.0f;
    SetAllDirty();
}

void Text::SetText(const std::string& text) {
    // Setting the same text again costs no new layout or mesh; the other setters hold to this too.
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
    if (const RectTransform* rt = GetRectTransform()) s.pivot = rt->Pivot();
    const Canvas* canvas = GetCanvas();
    // On a world-space canvas, or with none, the scale is 1; elsewhere the root canvas's scale
    // applies, for nested canvases as well.
    s.scaleFactor = canvas && canvas->renderMode != RenderMode::WorldSpace ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    return s;
}

float Text::PreferredWidth() const {
    const TextGenerationSettings s = GetGenerationSettings({0.0f, 0.0f});
    // The scale is part of the key because glyph sizes are rounded to whole pixels: size 14 at
    // 1.25 is 17.5, which becomes 18 pixels or 14.4 units, so widths do not stay the same from
    // scale to scale.
    if (preferredWidth_ < 0.0f || preferredWidthScale_ != s.scaleFactor) {
        preferredWidth_ = layoutGenerator_.GetPreferredWidth(text_, s);
        preferredWidthScale_ = s.scaleFactor;
    }
    return preferredWidth_;
}

float Text::PreferredHeight() const {
    const RectTransform* rt = GetRectTransform();
    const float width = rt ? rt->GetRect().width : 0.0f;
    const TextGenerationSettings s = GetGenerationSettings({width, 0.0f});
    // Wrapping makes the height follow the width, so a new width forces a new measure; without a
    // rectangle the width is 0, which turns wrapping off.
    if (preferredHeight_ < 0.0f || preferredHeightWidth_ != width || preferredHeightScale_ != s.scaleFactor) {
        preferredHeight_ = layoutGenerator_.GetPreferredHeight(text_, s);
        preferredHeightWidth_ = width;
        preferredHeightScale_ = s.scaleFactor;
    }
    return preferredHeight_;
}

void Text::OnPopulateMesh(UiGeometry& geometry) {
    const RectTransform* rt = GetRectTransform();
    // Without a rectangle the geometry is left as it came.
    if (!rt) return;
    generator_.Populate(text_, GetGenerationSettings(rt->GetRect().Size()));
    geometry = generator_.Geometry();
}

void Text::RegisterType(TypeRegistry& registry) {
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
}

}  // namespace engine
