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

// Raises PostRender after the object's camera has drawn the scene.
class OnPostRenderEventForwarder : public EventForwarder<engine::GameObject*>, public engine::ICameraRenderHandler {
public:
    void AddPostRender(const Handler& handler) { Subscribe(handler); }
    void RemovePostRender(const Handler& handler) { Unsubscribe(handler); }

    void OnPostRender() override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
