/*
 * Routes a camera's finished picture either to the subscribers or to a plain copy, never both.
 */
#include "scene-components/forwarders/rendering/OnRenderImageEventForwarder.h"

#include "engine/graphics/Graphics.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/textures/RenderTexture.h"

namespace CorvaneCore::Utility {

void OnRenderImageEventForwarder::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    if (SubscriberCount() == 0) {
        engine::Graphics::Blit(source, destination);
        // Leaving here keeps the two paths apart: with even one subscriber nothing is copied, so
        // the handlers must fill the destination.
        return;
    }
    Raise(GetGameObject(), source, destination);
}

void OnRenderImageEventForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OnRenderImageEventForwarder, EventForwarderBase>("OnRenderImageEventForwarder");
}

}  // namespace CorvaneCore::Utility
