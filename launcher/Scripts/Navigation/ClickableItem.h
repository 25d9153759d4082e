#pragma once

#include "engine/registry/CallbackList.h"
#include "engine/ui/canvas/UIBehaviour.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// An object the player can click or tap: a first click on a selectable object that is not the selection selects
// it, any other click presses it (its callbacks, bound in scene data or added by code). A submit from the event
// system presses it at once.
class ClickableItem final : public engine::UIBehaviour,
                            public engine::IPointerClickHandler,
                            public engine::ISubmitHandler {
public:
    static void RegisterType(engine::TypeRegistry& registry);
    using ButtonClickedEvent = engine::CallbackList;

    // Scene data.
    ButtonClickedEvent _onClick;

    ButtonClickedEvent& OnClick() { return _onClick; }
    void Press() { _onClick.Invoke(); }

    void Awake() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnSubmit(engine::BaseEventData& eventData) override;

private:
    void WasClicked(engine::GameObject* object);
};

}  // namespace Corvane::Launcher
