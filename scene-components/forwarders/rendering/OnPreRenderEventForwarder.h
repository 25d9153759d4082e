#pragma once

#include "engine/core/GameObject.h"
#include "engine/graphics/ICameraRenderHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*>;
extern template class EventForwarder<engine::GameObject*>;

// Raises PreRender before the object's camera draws the scene.
class OnPreRenderEventForwarder : public EventForwarder<engine::GameObject*>, public engine::ICameraRenderHandler {
public:
    void AddPreRender(const Handler& handler) { Subscribe(handler); }
    void RemovePreRender(const Handler& handler) { Unsubscribe(handler); }

    void OnPreRender() override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
