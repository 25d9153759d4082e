#pragma once

#include "engine/core/GameObject.h"
#include "engine/graphics/ICameraRenderHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises PostRender after the object's camera has drawn the scene.
class OnPostRenderEventForwarder : public EventForwarder<engine::GameObject*>, public engine::ICameraRenderHandler {
public:
    void AddPostRender(const Handler& handler) { Subscribe(handler); }
    void RemovePostRender(const Handler& handler) { Unsubscribe(handler); }

    void OnPostRender() override { Raise(GetGameObject()); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
