#pragma once

#include "engine/core/GameObject.h"
#include "engine/graphics/IWillRenderObjectHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises WillRenderObject once for each camera about to draw the object's renderer.
class OnWillRenderObjectEventForwarder : public EventForwarder<engine::GameObject*>,
                                         public engine::IWillRenderObjectHandler {
public:
    void AddWillRenderObject(const Handler& handler) { Subscribe(handler); }
    void RemoveWillRenderObject(const Handler& handler) { Unsubscribe(handler); }

    void OnWillRenderObject() override { Raise(GetGameObject()); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
