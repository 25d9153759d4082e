#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"

namespace engine {
class TypeRegistry;
}

// Fits the font size of the interface text on its own object to the object's rectangle, over a set of texts
// that may be shown there (so switching among them keeps one size). The text localiser calls PerformUpdate
// after it replaced a text; the options rows replace allowedTexts.
class FontSizeFromRectSize : public engine::Behaviour {
public:
    enum class FontSizeMode : int { FromHeight = 0, FromWidth = 1 };
    static constexpr engine::EnumName<FontSizeMode> FONT_SIZE_MODE_NAMES[] = {{FontSizeMode::FromHeight, "FromHeight"},
                                                                              {FontSizeMode::FromWidth, "FromWidth"}};

    // Texts are measured at this size; the ratios scale from it.
    static constexpr int MEASURE_SIZE = 100;

    FontSizeMode fontSizeMode = FontSizeMode::FromHeight;
    std::vector<std::string> allowedTexts;

    // Refits when the text or the rectangle changed since the last fit; measures only when the text changed.
    void PerformUpdate();

    float FontPerWidth() const { return fontPerWidth; }
    float FontPerHeight() const { return fontPerHeight; }

    void Awake() override;
    void Start() override { PerformUpdate(); }
    void Update() override { PerformUpdate(); }

private:
    void Measure(const std::string& text);

    engine::Ref<engine::Text> cachedText;
    engine::Ref<engine::RectTransform> cachedRectTransform;
    engine::Ref<engine::LayoutElement> layoutElement;
    std::string lastText;
    float lastWidth = -1.0f;
    float lastHeight = -1.0f;
    // Font-size units per unit of width and of height; 0 until a text with a size was measured.
    float fontPerWidth = 0.0f;
    float fontPerHeight = 0.0f;
    bool warned = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
