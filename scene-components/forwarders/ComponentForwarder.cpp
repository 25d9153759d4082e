/*
 * Searches a list of target objects for a component of a requested type. ForwardComponent goes
 * through LiveTargets, so null targets and those about to be destroyed are skipped in one place.
 */
#include "scene-components/forwarders/ComponentForwarder.h"

#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

std::vector<engine::GameObject*> ComponentForwarder::LiveTargets() const {
    std::vector<engine::GameObject*> out;
    out.reserve(ForwardingTargets.size());
    for (const auto& target : ForwardingTargets)
        if (engine::GameObject* o = target.Get(); o && !o->IsDestroyRequested()) out.push_back(o);
    return out;
}

// List order decides, then component order within a target: if two targets both match, the first
// wins. Derived types match through IsA, and null means no type or no match.
engine::Component* ComponentForwarder::ForwardComponent(const engine::TypeInfo* type) const {
    if (!type) return nullptr;
    auto& registry = engine::TypeRegistry::Get();
    for (const engine::GameObject* target : LiveTargets())
        for (const auto& component : target->Components())
            if (!component->IsDestroyRequested() && registry.IsA(registry.TypeOf(component.get()), type))
                return component.get();
    return nullptr;
}

void ComponentForwarder::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ComponentForwarder, engine::Behaviour>("ComponentForwarder")
        .Field("ForwardingTargets", &ComponentForwarder::ForwardingTargets);
}

}  // namespace CorvaneCore::Utility
