#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CallGuard.h"
#include "engine/core/GameObject.h"

namespace engine {

// Calls `call(handler)` on every component of `object` that implements Handler and is live: not being destroyed,
// and for a behaviour, made (its creation call ran) and active and enabled. The receivers are found first and held
// weakly, so a handler may add, destroy or disable anything, its own object included: a receiver gone by its turn
// is skipped. Engine callbacks that only some components take (hierarchy changes, 2D contacts, joint breaks,
// controller hits, the cameras' drawing moments, visibility, particle collisions and triggers) go out this way.
// Whether SendToHandlers would reach a receiver on the object now (without calling it or holding anything).
template <class Handler>
bool HasHandler(const GameObject* object) {
    if (!object || object->IsDestroyRequested()) return false;
    for (const auto& component : object->Components()) {
        if (!ComponentCast<Handler>(component.get()) || component->IsDestroyRequested()) continue;
        if (const auto* behaviour = ComponentCast<Behaviour>(component.get())) {
            if (behaviour->HasAwoken() && behaviour->IsActiveAndEnabled()) return true;
        } else if (object->ActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

template <class Handler, class Call>
void SendToHandlers(GameObject* object, Call&& call) {
    if (!object || object->IsDestroyRequested()) return;
    // A walk (what a handler destroys at once goes when it is over), and a handler that throws ends only its call.
    EngineWalk walk;
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object->Components())
        if (ComponentCast<Handler>(component.get())) receivers.emplace_back(component.get());
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        if (!component || component->IsDestroyRequested()) continue;
        if (const auto* behaviour = ComponentCast<Behaviour>(component)) {
            if (!behaviour->HasAwoken() || !behaviour->IsActiveAndEnabled()) continue;
        } else if (!component->GetGameObject() || !component->GetGameObject()->ActiveInHierarchy()) {
            continue;
        }
        if (Handler* handler = ComponentCast<Handler>(component))
            GuardedCall(component, "handler", [&] { call(*handler); });
    }
}

}  // namespace engine
