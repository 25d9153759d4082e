/*
 * Declares a layout element that holds a mode, a ratio and the size driven by them, and answers
 * layout queries from that stored size. Changes made through the setters raise a dirty flag that
 * Update consumes, while the size itself is computed only in UpdateLayout. Writing the public m_
 * fields directly skips the flag, so such code has to call SetDirty itself.
 */
#pragma once

#include "engine/registry/EnumNames.h"
#include "engine/ui/canvas/UIBehaviour.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {
class TypeRegistry;
}

// A layout element whose height follows its width (or its width its height) by a fixed ratio; it gives the
// driven size as the chosen one of its minimum, preferred or flexible sizes, and no opinion on the rest.
class AspectLayout : public engine::UIBehaviour, public engine::ILayoutElement {
public:
    // The side named first is read from the rectangle and the other is driven. The numbers are
    // explicit, so reordering the names does not change stored values.
    enum class AspectMode : int { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2 };
    // Adjacent string literals join into one, so the split pieces here form the whole names
    // WidthControlsHeight and HeightControlsWidth.
    static constexpr engine::EnumName<AspectMode> ASPECT_MODE_NAMES[] = {{AspectMode::None, "None"},
                                                                         {AspectMode::WidthControlsHeight, "WidthContro"
                                                                                                           "lsHeight"},
                                                                         {AspectMode::HeightControlsWidth, "HeightContr"
                                                                                                           "olsWidth"}};
    // Selects which of the three sizes of the driven side carries the value; the other two answer
    // -1.
    enum class LayoutProperty : int { Minimum = 0, Preferred = 1, Flexible = 2 };
    static constexpr engine::EnumName<LayoutProperty> LAYOUT_PROPERTY_NAMES[] = {{LayoutProperty::Minimum, "Minimum"},
                                                                                 {LayoutProperty::Preferred, "Preferre"
                                                                                                             "d"},
                                                                                 {LayoutProperty::Flexible, "Flexibl"
                                                                                                            "e"}};

    LayoutProperty m_layoutProperty = LayoutProperty::Preferred;
    AspectMode m_aspectMode = AspectMode::None;
    // Driven side divided by driving side, so 1 gives a square in either mode.
    float m_aspectRatio = 1.0f;
    // Result of the last calculation, in the rectangle's units. It is a registered field too, so a
    // loaded value can be reported before the first UpdateLayout.
    float m_DrivenValue = 0.0f;

    LayoutProperty layoutProperty() const { return m_layoutProperty; }
    void SetLayoutProperty(LayoutProperty value);
    AspectMode aspectMode() const { return m_aspectMode; }
    void SetAspectMode(AspectMode value);
    float aspectRatio() const { return m_aspectRatio; }
    void SetAspectRatio(float value);
    float drivenValue() const { return m_DrivenValue; }
    void SetDrivenValue(float value);

    // Only raises the flag, so several changes before the next Update share one rebuild.
    void SetDirty() { isDirty = true; }
    bool IsDirty() const { return isDirty; }
    // Computes the driven size from the rectangle now.
    void UpdateLayout();

    // Both calculation steps are empty because the getters return the value that UpdateLayout
    // stored earlier.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override;
    float PreferredWidth() const override;
    float FlexibleWidth() const override;
    float MinHeight() const override;
    float PreferredHeight() const override;
    float FlexibleHeight() const override;
    int LayoutPriority() const override { return 1; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnRectTransformDimensionsChange() override;

private:
    // Returns the driven value if both the mode and the property match the current settings,
    // otherwise -1.
    float Query(AspectMode drivenBy, LayoutProperty property) const;

    // Stays set while the element is inactive, so a change made then is handled by the first
    // active Update.
    bool isDirty = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
