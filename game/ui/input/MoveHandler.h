#pragma once

#include "engine/core/Behaviour.h"
#include "engine/registry/CallbackList.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {
class TypeRegistry;
}

// Hands the move events that reach its object to a callback list bound in scene data.
class MoveHandler : public engine::Behaviour, public engine::IMoveHandler {
public:
    using OnMoveEvent = engine::CallbackList1<engine::AxisEventData>;

    OnMoveEvent onMove;

    void OnMove(engine::AxisEventData& eventData) override { onMove.Invoke(eventData); }
    static void RegisterType(engine::TypeRegistry& registry);
};
