/*
 * An on/off control that may belong to a group. Clicks and submits flip the state through the same
 * check, and Set lets the group have its say before the graphic fades and listeners are called.
 * Membership follows the enabled state: the toggle registers on enable and leaves on disable.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/controls/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group.Get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    // Leaves the group but keeps the member, so OnEnable can join the same group again.
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

ToggleGroup* Toggle::Group() const { return group.Get(); }

void Toggle::SetGroup(ToggleGroup* newGroup) { SetToggleGroup(newGroup, true); }

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
    // Unregistering comes first even if the group is the same, so joining again does not register
    // the toggle twice.
    if (ToggleGroup* old = group.Get()) old->UnregisterToggle(this);
    if (setMemberValue) group = newGroup;
    if (newGroup && IsActive()) {
        newGroup->RegisterToggle(this);
        if (m_IsOn) newGroup->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    if (m_IsOn == value) return;
    m_IsOn = value;
    if (ToggleGroup* g = group.Get(); g && IsActive()) {
        // A group that must keep one on refuses to let its last one go.
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            m_IsOn = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // Passes the final state: if the group refused to switch off, listeners get true.
    if (sendCallback) onValueChanged.Invoke(m_IsOn);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
    // An inactive or disabled toggle ignores the player, though code can still set it.
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::RegisterType(TypeRegistry& registry) {
    registry.Enum<ToggleTransition>("Toggle.ToggleTransition", TOGGLE_TRANSITION_NAMES);
    registry.Register<Toggle, Selectable>("Toggle")
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("isOn", &Toggle::m_IsOn)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace engine
