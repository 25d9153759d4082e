/*
 * Routes the visibility and will-render events of a wrapped component through three
 * forwarded-event members, and gives access to its first material slot. Asking for a forwarder or
 * adding a handler first resolves the host object through ForwarderHost and passes it to the
 * matching member; removing a handler needs no host and goes straight to the member.
 */
#include "scene-components/rendering/ControlledRenderer.h"

#include "engine/core/Component.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Identifiable {

engine::GameObject* ControlledRenderer::ForwarderHost() const {
    // The cast gives null both when nothing is wrapped and when the wrapped object is not a
    // component. Both cases, like a component without an object, fall through to this wrapper's
    // own object.
    if (auto* wrapped = dynamic_cast<engine::Component*>(ControlledObject()))
        if (engine::GameObject* host = wrapped->GetGameObject()) return host;
    return GetGameObject();
}

Utility::OnBecameInvisibleEventForwarder* ControlledRenderer::OnBecameInvisibleEventForwarder() {
    return becameInvisible_.Forwarder(ForwarderHost());
}
Utility::OnBecameVisibleEventForwarder* ControlledRenderer::OnBecameVisibleEventForwarder() {
    return becameVisible_.Forwarder(ForwarderHost());
}
Utility::OnWillRenderObjectEventForwarder* ControlledRenderer::OnWillRenderObjectEventForwarder() {
    return willRenderObject_.Forwarder(ForwarderHost());
}

void ControlledRenderer::AddOnBecameInvisible(const VisibilityHandler& handler) {
    becameInvisible_.Add(ForwarderHost(), handler);
}
void ControlledRenderer::RemoveOnBecameInvisible(const VisibilityHandler& handler) { becameInvisible_.Remove(handler); }
void ControlledRenderer::AddOnBecameVisible(const VisibilityHandler& handler) {
    becameVisible_.Add(ForwarderHost(), handler);
}
void ControlledRenderer::RemoveOnBecameVisible(const VisibilityHandler& handler) { becameVisible_.Remove(handler); }
void ControlledRenderer::AddOnWillRenderObject(const VisibilityHandler& handler) {
    willRenderObject_.Add(ForwarderHost(), handler);
}
void ControlledRenderer::RemoveOnWillRenderObject(const VisibilityHandler& handler) {
    willRenderObject_.Remove(handler);
}

Rendering::IMaterial* ControlledRenderer::Material() {
    Rendering::IMaterialCollection* materials = Materials();
    // Slot layers are made on first use, so this getter can create one.
    return materials ? materials->Item(0) : nullptr;
}

void ControlledRenderer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ControlledRenderer, EnableableStateBehaviour>("ControlledRenderer");
}

}  // namespace CorvaneCore::Identifiable
