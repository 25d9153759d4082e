#pragma once

#include "engine/core/GameObject.h"
#include "engine/graphics/IWillRenderObjectHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*>;
extern template class EventForwarder<engine::GameObject*>;

// Raises WillRenderObject once for each camera about to draw the object's renderer.
class OnWillRenderObjectEventForwarder : public EventForwarder<engine::GameObject*>,
                                         public engine::IWillRenderObjectHandler {
public:
    void AddWillRenderObject(const Handler& handler) { Subscribe(handler); }
    void RemoveWillRenderObject(const Handler& handler) { Unsubscribe(handler); }

    void OnWillRenderObject() override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
