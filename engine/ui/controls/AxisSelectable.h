#pragma once

#include "engine/ui/controls/Selectable.h"

namespace engine {

class TypeRegistry;

// A selectable with a value along one axis (sliders, scrollbars): a move along that axis steps the value, unless
// navigation leads somewhere that way; in automatic navigation it never does along its own axis.
class AxisSelectable : public Selectable {
public:
    Selectable* FindSelectableOnLeft() override;
    Selectable* FindSelectableOnRight() override;
    Selectable* FindSelectableOnUp() override;
    Selectable* FindSelectableOnDown() override;
    void OnMove(AxisEventData& eventData) override;

protected:
    // 0 for horizontal, 1 for vertical.
    virtual int ValueAxis() const = 0;
    // Moves the value by `steps` (+1 toward right or up, -1 toward left or down), telling the callbacks.
    virtual void StepValue(int steps) = 0;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
