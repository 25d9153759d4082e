/*
 * Runs the click callbacks for a left click or a submit, and after a submit holds the pressed look
 * before restoring the current state.
 */
#include "engine/ui/controls/Button.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // The click may have switched the button off.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    // Ends the wait of an earlier submit, which would otherwise restore the normal look too early
    // after a quick second one.
    StopCoroutine(submitRoutine);
    submitRoutine = StartCoroutine(FinishSubmit());
}

Routine Button::FinishSubmit() {
    co_await WaitForSecondsRealtime{colors.fadeDuration};
    DoStateTransition(CurrentSelectionState(), false);
}

void Button::RegisterType(TypeRegistry& registry) {
    registry.Register<Button, Selectable>("Button").Field("onClick", &Button::onClick);
}

}  // namespace engine
