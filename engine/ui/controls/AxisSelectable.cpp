/*
 * Decides whether a directional move steps a control's value or goes to the base class as
 * navigation. OnMove asks the finder for that direction: a null answer along the value axis leads
 * to StepValue in the derived class, and other moves pass to Selectable::OnMove. In Automatic mode
 * the finders return null along the value axis, so the value steps there; in other modes the base
 * class's answer decides.
 */
#include "engine/ui/controls/AxisSelectable.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

Selectable* AxisSelectable::FindSelectableOnLeft() {
    if (navigation.mode == Navigation::Mode::Automatic && ValueAxis() == 0) return nullptr;
    return Selectable::FindSelectableOnLeft();
}
Selectable* AxisSelectable::FindSelectableOnRight() {
    if (navigation.mode == Navigation::Mode::Automatic && ValueAxis() == 0) return nullptr;
    return Selectable::FindSelectableOnRight();
}
Selectable* AxisSelectable::FindSelectableOnUp() {
    if (navigation.mode == Navigation::Mode::Automatic && ValueAxis() == 1) return nullptr;
    return Selectable::FindSelectableOnUp();
}
Selectable* AxisSelectable::FindSelectableOnDown() {
    if (navigation.mode == Navigation::Mode::Automatic && ValueAxis() == 1) return nullptr;
    return Selectable::FindSelectableOnDown();
}

void AxisSelectable::OnMove(AxisEventData& eventData) {
    // An inactive or non-interactable control keeps its value, but the base still receives the
    // move.
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const int axis = ValueAxis();
    switch (eventData.moveDir) {
        case MoveDirection::Left:
            // If the base finds a neighbour on the left, a horizontal control keeps its value and
            // the move goes to the base.
            if (axis == 0 && !FindSelectableOnLeft()) StepValue(-1);
            else Selectable::OnMove(eventData);
            break;
        case MoveDirection::Right:
            if (axis == 0 && !FindSelectableOnRight()) StepValue(1);
            else Selectable::OnMove(eventData);
            break;
        case MoveDirection::Up:
            if (axis == 1 && !FindSelectableOnUp()) StepValue(1);
            else Selectable::OnMove(eventData);
            break;
        case MoveDirection::Down:
            if (axis == 1 && !FindSelectableOnDown()) StepValue(-1);
            else Selectable::OnMove(eventData);
            break;
        case MoveDirection::None: break;
    }
}

void AxisSelectable::RegisterType(TypeRegistry& registry) {
    registry.Register<AxisSelectable, Selectable>("AxisSelectable");
}

}  // namespace engine
