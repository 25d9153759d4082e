#pragma once

#include "engine/core/GameObject.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*>;
extern template class EventForwarder<engine::GameObject*>;

// Raises DestroyEvent when the forwarder is destroyed, alone or with its object; the list goes with the forwarder right
// after.
class OnDestroyEventForwarder : public EventForwarder<engine::GameObject*> {
public:
    void AddDestroyEvent(const Handler& handler) { Subscribe(handler); }
    void RemoveDestroyEvent(const Handler& handler) { Unsubscribe(handler); }

    void OnDestroy() override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
