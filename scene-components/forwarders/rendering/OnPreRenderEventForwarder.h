#pragma once

#include "engine/core/GameObject.h"
#include "engine/graphics/ICameraRenderHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises PreRender before the object's camera draws the scene.
class OnPreRenderEventForwarder : public EventForwarder<engine::GameObject*>, public engine::ICameraRenderHandler {
public:
    void AddPreRender(const Handler& handler) { Subscribe(handler); }
    void RemovePreRender(const Handler& handler) { Unsubscribe(handler); }

    void OnPreRender() override { Raise(GetGameObject()); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
