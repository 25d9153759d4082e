#pragma once

#include <string>

#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/text/TextGenerator.h"

namespace engine {

class TypeRegistry;

// A text in a rectangle: font family, size, style, colour, alignment, rich-text tags, line spacing, wrapping
// and overflow. Its preferred width is its widest unwrapped line; its preferred height is that of its lines
// wrapped at its rectangle's width. An empty text is 0 x 0.
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);
    const std::string& GetFont() const { return font_; }
    void SetFont(const std::string& family);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    engine::FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(engine::FontStyle style);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool rich);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);

    // The settings this text is laid out with in a box of that size.
    TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;
    // The generator of the last drawing, and one for measuring.
    TextGenerator& CachedTextGenerator() { return generator_; }
    TextGenerator& CachedTextGeneratorForLayout() const { return layoutGenerator_; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(UiGeometry& geometry) override;

private:
    void Changed();

    std::string text_;
    std::string font_ = UiFonts::DEFAULT_FAMILY;
    int fontSize_ = 14;
    engine::FontStyle fontStyle_ = engine::FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    TextGenerator generator_;
    mutable TextGenerator layoutGenerator_;
    // The last measures, until the text or its settings change.
    mutable float preferredWidth_ = -1.0f;
    mutable float preferredWidthScale_ = 0.0f;
    mutable float preferredHeight_ = -1.0f;
    mutable float preferredHeightWidth_ = -1.0f;
    mutable float preferredHeightScale_ = 0.0f;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
