/*
 * Works out how many screen pixels one UI unit takes and hands the result to the canvas on the
 * same object. Handle reads the screen, ScaleFactorFor does the arithmetic without changing
 * anything, and the canvas stores the factor. Disabling the scaler puts the factor back to 1.
 */
#include "engine/ui/canvas/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/Canvas.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(const Vector2& screen, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // Guards the divisions and logarithms below against zero or negative sizes.
            if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
                return 1.0f;
            // A 1600 x 900 screen against the default 800 x 600 gives kx = 2 and ky = 1.5, used in
            // the examples below.
            const float kx = screen.x / referenceResolution.x, ky = screen.y / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blending in log space: halfway between a screen twice as wide and one as high is sqrt(2).
                    const float t = Mathf::Clamp01(matchWidthOrHeight);
                    // At t = 0.5 this is the square root of 2 * 1.5, about 1.73; t = 0 gives 2 and
                    // t = 1 gives 1.5.
                    return std::pow(2.0f, Mathf::Lerp(std::log2(kx), std::log2(ky), t));
                }
                // The smaller ratio, 1.5, makes the canvas about 1067 x 600 units: at least the
                // reference size on both axes.
                case ScreenMatchMode::Expand: return std::min(kx, ky);
                // The larger ratio, 2, makes it 800 x 450 units: at most the reference size on
                // both axes.
                case ScreenMatchMode::Shrink: return std::max(kx, ky);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            // A display that reports no density falls back to the configured one.
            const float current = dpi > 0.0f ? dpi : fallbackScreenDPI;
            // How many of the chosen units make an inch. At 96 dots per inch a point is 96 / 72,
            // about 1.33 pixels, and a centimetre 96 / 2.54, about 37.8.
            float perInch = 72.0f;
            switch (physicalUnit) {
                case Unit::Centimeters: perInch = 2.54f; break;
                case Unit::Millimeters: perInch = 25.4f; break;
                case Unit::Inches: perInch = 1.0f; break;
                case Unit::Points: perInch = 72.0f; break;
                case Unit::Picas: perInch = 6.0f; break;
            }
            return current / perInch;
        }
    }
    return 1.0f;
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetGameObject()->GetComponent<Canvas>();
    // Nested canvases use their root's factor, and a world-space canvas is not measured in screen
    // pixels.
    if (!canvas || !canvas->IsRootCanvas() || canvas->renderMode == RenderMode::WorldSpace) return;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    canvas->SetScaleFactor(ScaleFactorFor(screen, Screen::Dpi()));
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

void CanvasScaler::OnEnable() { Handle(); }

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = GetGameObject()->GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

void CanvasScaler::RegisterType(TypeRegistry& registry) {
    // Two of these enums are registered under names that differ from their C++ ones, UiScaleMode
    // and PhysicalUnit; lookups by name must use those.
    registry.Enum<ScaleMode>("UiScaleMode", SCALE_MODE_NAMES);
    registry.Enum<ScreenMatchMode>("ScreenMatchMode", SCREEN_MATCH_MODE_NAMES);
    registry.Enum<Unit>("PhysicalUnit", UNIT_NAMES);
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
}

}  // namespace engine
