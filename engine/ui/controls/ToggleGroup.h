#pragma once

#include <vector>

#include "engine/ui/canvas/UIBehaviour.h"

namespace engine {

class TypeRegistry;
class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false, also at least one (once it has any).
class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff = false;

    // Turns the others off (telling their callbacks when asked to).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // With switching off not allowed and nothing on, turns the first toggle on.
    void EnsureValidState();
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);

    void Start() override;

private:
    std::vector<Ref<Toggle>> toggles;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
