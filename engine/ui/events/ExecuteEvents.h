#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CallGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {

// Delivers an event to the handlers on one object, or to the first object up the hierarchy that has one.
// Only components that are active and enabled handle events.
class ExecuteEvents {
public:
    // Every handler of H on the object gets the event; true when there was at least one.
    template <class H>
    static bool Execute(GameObject* target, BaseEventData& eventData) {
        // A walk: a handler that destroys at once (its own object, say) frees nothing before the walk is over.
        EngineWalk walk;
        std::vector<Ref<Component>> handlers;
        Collect<H>(target, handlers);
        for (auto& ref : handlers) {
            Component* c = ref.Get();
            if (!c || c->IsDestroyRequested()) continue;
            if (auto* h = dynamic_cast<H*>(c)) GuardedCall(c, "event handler", [&] { H::Invoke(h, eventData); });
        }
        return !handlers.empty();
    }

    // Walks from `root` to the scene root and executes on the first object that handles H; that object, or null.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData) {
        EngineWalk walk;
        for (GameObject* go = root; go; go = Parent(go))
            // An object its own handler destroyed is freed as the walk ends: there is nothing to hand back.
            if (Execute<H>(go, eventData)) return go->IsTearingDown() ? nullptr : go;
        return nullptr;
    }

    // The object that would take H: `root` or the nearest one above it.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* go = root; go; go = Parent(go))
            if (CanHandle<H>(go)) return go;
        return nullptr;
    }

    template <class H>
    static bool CanHandle(GameObject* go) {
        std::vector<Ref<Component>> handlers;
        Collect<H>(go, handlers);
        return !handlers.empty();
    }

    // The object and its ancestors, nearest first.
    static void GetEventChain(GameObject* root, std::vector<GameObject*>& chain) {
        chain.clear();
        for (GameObject* go = root; go; go = Parent(go)) chain.push_back(go);
    }

private:
    static GameObject* Parent(GameObject* go) {
        Transform* parent = go->GetTransform() ? go->GetTransform()->Parent() : nullptr;
        return parent ? parent->GetGameObject() : nullptr;
    }

    template <class H>
    static void Collect(GameObject* go, std::vector<Ref<Component>>& out) {
        if (!go || go->IsDestroyRequested() || !go->ActiveInHierarchy()) return;
        for (auto& c : go->Components()) {
            if (c->IsDestroyRequested() || !dynamic_cast<H*>(c.get())) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
            out.push_back(Ref<Component>(c.get()));
        }
    }
};

}  // namespace engine
