/*
 * Turns the measured size of a set of texts into two ratios, font size per unit of width and per
 * unit of height, and multiplies them by the rectangle to get the largest whole font size that
 * fits both ways. PerformUpdate runs each frame but stops early unless the text or the rectangle
 * differs from the remembered one. Measure, the costly step, runs only for a new text, so a resize
 * reuses the ratios.
 */
#include "game/ui/layout/FontSizeFromRectSize.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

void FontSizeFromRectSize::Awake() {
    cachedText = GetGameObject()->GetComponent<engine::Text>();
    cachedRectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    layoutElement = GetGameObject()->GetComponent<engine::LayoutElement>();
}

// Needs a text component; PerformUpdate checks for it before calling.
void FontSizeFromRectSize::Measure(const std::string& text) {
    engine::Text* t = cachedText.Get();
    engine::TextGenerationSettings settings = t->GetGenerationSettings(engine::Vector2::Zero());
    settings.fontSize = MEASURE_SIZE;
    settings.generationExtents = engine::Vector2::Zero();  // no limits: one line per line break, nothing cut
    settings.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
    settings.scaleFactor = 1.0f;
    engine::TextGenerator& generator = t->CachedTextGeneratorForLayout();
    float perWidth = std::numeric_limits<float>::infinity();
    float perHeight = std::numeric_limits<float>::infinity();
    auto take = [&](const std::string& candidate) {
        // An empty text measures nothing: it cannot set a ratio (it would be a division by zero).
        const float w = generator.GetPreferredWidth(candidate, settings);
        const float h = generator.GetPreferredHeight(candidate, settings);
        // The smallest ratio belongs to the widest text, so a font size that fits it fits the
        // others too. A width of 400 at size 100 gives 0.25, and one of 500 lowers it to 0.2.
        if (w > 0.0f) perWidth = std::min(perWidth, MEASURE_SIZE / w);
        if (h > 0.0f) perHeight = std::min(perHeight, MEASURE_SIZE / h);
    };
    take(text);
    for (const std::string& allowed : allowedTexts) take(allowed);
    // Nothing measurable keeps the last ratios (and so the font size).
    if (std::isfinite(perWidth)) fontPerWidth = perWidth;
    if (std::isfinite(perHeight)) fontPerHeight = perHeight;
}

void FontSizeFromRectSize::PerformUpdate() {
    engine::Text* t = cachedText.Get();
    engine::RectTransform* rect = cachedRectTransform.Get();
    if (!t || !rect) {
        if (!warned)
            engine::Logger::Warning("FontSizeFromRectSize on '" + GetGameObject()->name +
                                    "' needs a text and a rect transform on its object.");
        warned = true;
        return;
    }
    const std::string& text = t->GetText();
    const bool textChanged = text != lastText;
    if (textChanged) lastText = text;
    const engine::Rect r = rect->GetRect();
    // The remembered sides start at -1, so the first real rectangle counts as a change.
    const bool sizeChanged = r.width != lastWidth || r.height != lastHeight;
    if (sizeChanged) {
        lastWidth = r.width;
        lastHeight = r.height;
    }
    if (!textChanged && !sizeChanged) return;
    // The allowed texts are read only in here, so a replaced list takes effect at the next change
    // of the text.
    if (textChanged) Measure(text);
    // Both ratios are still 0 if nothing measurable was shown yet; this also guards the divisions
    // below.
    if (fontPerWidth <= 0.0f || fontPerHeight <= 0.0f) return;

    if (engine::LayoutElement* element = layoutElement.Get()) {
        // Asks the layout for the other side that suits the leading one. With ratios 0.25 and 0.5,
        // a width of 300 allows size 75, which needs a height of 300 * 0.25 / 0.5 = 150.
        if (fontSizeMode == FontSizeMode::FromWidth)
            element->preferredHeight = std::ceil(r.width * fontPerWidth / fontPerHeight);
        else element->preferredWidth = std::ceil(r.height * fontPerHeight / fontPerWidth);
    }
    // The tighter side decides: with the same ratios, 300 by 50 allows 75 by width and 25 by
    // height, so the size is 25. Rounding down keeps the text inside.
    const float size = std::min(std::floor(r.width * fontPerWidth), std::floor(r.height * fontPerHeight));
    t->SetFontSize(static_cast<int>(std::max(0.0f, size)));
}

void FontSizeFromRectSize::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<FontSizeMode>("FontSizeFromRectSize.FontSizeMode", FONT_SIZE_MODE_NAMES);
    registry.Register<FontSizeFromRectSize, Behaviour>("FontSizeFromRectSize")
        .Field("fontSizeMode", &FontSizeFromRectSize::fontSizeMode)
        .Field("allowedTexts", &FontSizeFromRectSize::allowedTexts)
        .Method("PerformUpdate", &FontSizeFromRectSize::PerformUpdate);
}
