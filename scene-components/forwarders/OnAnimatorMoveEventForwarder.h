#pragma once

#include "engine/animation/IAnimatorMoveHandler.h"
#include "engine/core/GameObject.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*>;
extern template class EventForwarder<engine::GameObject*>;

// Raises AnimatorMove each evaluation after the object's animator has worked out its root motion. While this forwarder
// is on the object the animator leaves moving the object to the handlers (as for any animator-move handler).
class OnAnimatorMoveEventForwarder : public EventForwarder<engine::GameObject*>, public engine::IAnimatorMoveHandler {
public:
    void AddAnimatorMove(const Handler& handler) { Subscribe(handler); }
    void RemoveAnimatorMove(const Handler& handler) { Unsubscribe(handler); }

    void OnAnimatorMove() override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
