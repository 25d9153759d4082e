#pragma once

#include "engine/core/Routine.h"
#include "engine/registry/CallbackList.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

class TypeRegistry;

// A selectable that runs its click callbacks when clicked with the left button or submitted; a submit shows the
// pressed state for the fade time.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    using ButtonClickedEvent = CallbackList;
    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();
    Routine FinishSubmit();
    RoutineHandle submitRoutine;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
