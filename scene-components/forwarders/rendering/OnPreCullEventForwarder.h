/*
 * Declares a component that takes the camera's pre-cull call through ICameraRenderHandler and
 * offers it as an event with the owning object as argument.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/graphics/ICameraRenderHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
// A forward declaration is enough here, since RegisterType takes the registry by reference.
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises PreCull before the object's camera finds what it sees.
class OnPreCullEventForwarder : public EventForwarder<engine::GameObject*>, public engine::ICameraRenderHandler {
public:
    void AddPreCull(const Handler& handler) { Subscribe(handler); }
    void RemovePreCull(const Handler& handler) { Unsubscribe(handler); }

    void OnPreCull() override { Raise(GetGameObject()); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
