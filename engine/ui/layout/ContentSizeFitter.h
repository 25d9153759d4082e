/*
 * Declares two self-sizing components that differ in when they act. ContentSizeFitter does its
 * work in the two layout callbacks, one axis each, and its other events merely request a rebuild.
 * AspectRatioFitter leaves those callbacks empty and recomputes directly from its setters and from
 * enable, resize and reparent events.
 */
#pragma once

#include "engine/registry/EnumNames.h"
#include "engine/ui/canvas/UIBehaviour.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

class TypeRegistry;

// Sizes its own rectangle to what the object's layout elements ask for (a text's preferred size, a group's
// total), per axis.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    static constexpr EnumName<FitMode> FIT_MODE_NAMES[] = {{FitMode::Unconstrained, "Unconstrained"},
                                                           {FitMode::MinSize, "MinSize"},
                                                           {FitMode::PreferredSize, "PreferredSize"}};
    // Assigning a fit mode directly requests nothing; call SetDirty afterwards to have the layout
    // redone.
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    // Measured after the width has been applied, so a height that depends on the width comes out
    // right.
    void SetLayoutVertical() override { Fit(1); }
    void SetDirty();

    void OnEnable() override { SetDirty(); }
    // Disabling also asks for a rebuild, so the layout is worked out again without this fitter.
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override;

private:
    void Fit(int axis);
    // True only while Fit is resizing the rectangle.
    bool fitting_ = false;

public:
    static void RegisterType(TypeRegistry& registry);
};

// Keeps its rectangle at `aspectRatio` (width / height): from the width, from the height, inside the parent or
// covering it.
class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class AspectMode {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4
    };
    static constexpr EnumName<AspectMode> ASPECT_MODE_NAMES[] = {{AspectMode::None, "None"},
                                                                 {AspectMode::WidthControlsHeight, "WidthControlsHeigh"
                                                                                                   "t"},
                                                                 {AspectMode::HeightControlsWidth, "HeightControlsWidt"
                                                                                                   "h"},
                                                                 {AspectMode::FitInParent, "FitInParent"},
                                                                 {AspectMode::EnvelopeParent, "EnvelopeParent"}};

    AspectMode GetAspectMode() const { return aspectMode_; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(float ratio);

    // Nothing to do in the layout pass, since the ratio has already been applied by UpdateRect.
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
    // Applies the ratio now.
    void UpdateRect();

    void OnEnable() override { UpdateRect(); }
    void OnRectTransformDimensionsChange() override { UpdateRect(); }
    // The two parent-based modes take their size from the parent, so a new one means a new result.
    void OnTransformParentChanged() override { UpdateRect(); }

private:
    AspectMode aspectMode_ = AspectMode::None;
    // A value that is not above zero is stored, but UpdateRect then leaves the rectangle alone.
    float aspectRatio_ = 1.0f;
    bool updating_ = false;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
