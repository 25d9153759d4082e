/*
 * Holds a list of registered toggles and changes them through their own setters, so the on/off
 * value stays in the toggle and is read back from there. NotifyToggleOn turns the other members
 * off, EnsureValidState turns the first on when none may be left off, and SetAllTogglesOff clears
 * them all. A toggle has to be registered before it is passed to NotifyToggleOn, which otherwise
 * only logs an error.
 */
#include "engine/ui/controls/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/controls/Toggle.h"

namespace engine {

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    if (std::find(toggles.begin(), toggles.end(), Ref<Toggle>(toggle)) == toggles.end()) {
        Logger::Error("Toggle '" + (toggle ? toggle->GetGameObject()->name : std::string("none")) +
                      "' is not part of ToggleGroup '" + GetGameObject()->name + "'.");
        return;
    }
    // Loops over a copy because a toggle's callback may register or unregister members, which
    // would invalidate iterators into the live list.
    const auto members = toggles;
    for (auto& t : members) {
        if (!t || t.Get() == toggle) continue;
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(toggles.begin(), toggles.end(), Ref<Toggle>(toggle)) == toggles.end())
        toggles.push_back(Ref<Toggle>(toggle));
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also sweeps out references whose toggle no longer exists.
    toggles.erase(std::remove_if(toggles.begin(), toggles.end(),
                                 [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; }),
                  toggles.end());
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty() && toggles.front()) toggles.front()->SetIsOn(true);
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (auto& t : toggles)
        if (t && t->IsOn()) on.push_back(t.Get());
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (auto& t : toggles)
        if (t && t->IsOn()) return t.Get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // The rule is lifted while members go off, so whatever reads allowSwitchOff during the loop
    // finds it permitted; the saved value returns afterwards.
    const bool oldAllow = allowSwitchOff;
    allowSwitchOff = true;
    const auto members = toggles;
    for (auto& t : members) {
        if (!t) continue;
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = oldAllow;
}

void ToggleGroup::RegisterType(TypeRegistry& registry) {
    registry.Register<ToggleGroup, UIBehaviour>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

}  // namespace engine
