#pragma once

#include "engine/registry/CallbackList.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

class TypeRegistry;
class ToggleGroup;

// An on/off selectable: a click or submit flips it, its graphic (the check mark) fades in and out with it, and
// its callbacks hear every change. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition : int { None = 0, Fade = 1 };
    static constexpr EnumName<ToggleTransition> TOGGLE_TRANSITION_NAMES[] = {{ToggleTransition::None, "None"},
                                                                             {ToggleTransition::Fade, "Fade"}};
    using ToggleEvent = CallbackList1<bool>;

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    // Shown while on.
    Ref<Graphic> graphic;
    ToggleEvent onValueChanged;
    // The value in scene data; read through IsOn.
    bool m_IsOn = false;

    bool IsOn() const { return m_IsOn; }
    // Changes the value and tells the callbacks (nothing when unchanged).
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

    // Scene data: the group it starts in.
    Ref<ToggleGroup> group;

private:
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);
    void PlayEffect(bool instant);
    void InternalToggle();

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
