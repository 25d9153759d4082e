#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// The engine's calls that only some components take (render, particle and visibility moments) reach components
// through small handler interfaces (IParticleTriggerHandler, ICameraRenderHandler ...) rather than through
// Behaviour: a component implements the interface and is called on its object.

// Whether a handler of the interface would be called on the object now.
template <class H>
bool HasHandler(const GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) return false;
    for (const auto& c : object->Components()) {
        if (!ComponentCast<H>(c.get()) || c->IsDestroyRequested()) continue;
        const auto* behaviour = ComponentCast<Behaviour>(c.get());
        if (!behaviour || behaviour->IsActiveAndEnabled()) return true;
    }
    return false;
}

// Calls `call(handler)` for each component of the object that is an H, in component order, as the object stood
// when the walk began: a component added meanwhile waits for the next time, one destroyed meanwhile is passed
// over. Behaviours take part while they are enabled on an active object; a handler may destroy anything, the
// object included. Nothing is allocated while the object has no handler.
template <class H, class F>
void CallHandlers(GameObject* object, F&& call) {
    if (!HasHandler<H>(object)) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->Components())
        if (ComponentCast<H>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (!c || c->IsDestroyRequested()) continue;
        const auto* behaviour = ComponentCast<Behaviour>(c);
        if (behaviour ? !behaviour->IsActiveAndEnabled() : !(c->GetGameObject() && c->GetGameObject()->ActiveInHierarchy()))
            continue;
        call(*ComponentCast<H>(c));
    }
}

}  // namespace engine
