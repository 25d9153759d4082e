#pragma once

#include "engine/ui/canvas/UIBehaviour.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

class TypeRegistry;

// Sizes set by hand for the layout, overriding what the object's graphics ask (priority 1); -1 leaves a value
// to them. With ignoreLayout the layout groups leave the object where it is.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    int layoutPriority = 1;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
    bool IgnoreLayout() const override { return ignoreLayout; }

    void OnEnable() override;
    void OnDisable() override;
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
