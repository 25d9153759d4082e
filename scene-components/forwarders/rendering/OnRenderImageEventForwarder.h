#pragma once

#include "engine/core/GameObject.h"
#include "engine/graphics/IRenderImageHandler.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class RenderTexture;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*, engine::RenderTexture*, engine::RenderTexture*>;
extern template class EventForwarder<engine::GameObject*, engine::RenderTexture*, engine::RenderTexture*>;

// Raises RenderImage after the object's camera has drawn, with its picture (`source`) and the picture the camera
// shows (`destination`), which the handlers make. While nobody listens the forwarder copies the source over, so
// that a forwarder sitting on a camera does not leave its picture black.
class OnRenderImageEventForwarder
    : public EventForwarder<engine::GameObject*, engine::RenderTexture*, engine::RenderTexture*>,
      public engine::IRenderImageHandler {
public:
    void AddRenderImage(const Handler& handler) { Subscribe(handler); }
    void RemoveRenderImage(const Handler& handler) { Unsubscribe(handler); }

    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
