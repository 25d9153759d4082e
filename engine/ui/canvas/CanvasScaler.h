#pragma once

#include "engine/math/Vector2.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/canvas/UIBehaviour.h"

namespace engine {

class TypeRegistry;

// How a screen-space canvas's units relate to screen pixels, set on the canvas's scale factor every frame.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    static constexpr EnumName<ScaleMode> SCALE_MODE_NAMES[] = {{ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                                                               {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
                                                               {ScaleMode::ConstantPhysicalSize, "ConstantPhysicalSiz"
                                                                                                 "e"}};
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    static constexpr EnumName<ScreenMatchMode> SCREEN_MATCH_MODE_NAMES[] = {{ScreenMatchMode::MatchWidthOrHeight, "Matc"
                                                                                                                  "hWid"
                                                                                                                  "thOr"
                                                                                                                  "Heig"
                                                                                                                  "ht"},
                                                                            {ScreenMatchMode::Expand, "Expand"},
                                                                            {ScreenMatchMode::Shrink, "Shrink"}};
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };
    static constexpr EnumName<Unit> UNIT_NAMES[] = {{Unit::Centimeters, "Centimeters"},
                                                    {Unit::Millimeters, "Millimeters"},
                                                    {Unit::Inches, "Inches"},
                                                    {Unit::Points, "Points"},
                                                    {Unit::Picas, "Picas"}};

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float referencePixelsPerUnit = 100.0f;
    // ConstantPixelSize.
    float scaleFactor = 1.0f;
    // ScaleWithScreenSize: the layout is made for this resolution; matchWidthOrHeight 0 follows the width, 1 the
    // height, in between a logarithmic blend.
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    // ConstantPhysicalSize: one UI unit is one `physicalUnit` on the display.
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;

    // The scale factor these settings give for a screen of that size and density.
    float ScaleFactorFor(const Vector2& screen, float dpi) const;
    // Sets the canvas's scale factor for the current screen.
    void Handle();

    void OnEnable() override;
    void OnDisable() override;
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
