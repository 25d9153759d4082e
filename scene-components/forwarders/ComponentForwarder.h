#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class TypeRegistry;
class TypeInfo;
}  // namespace engine

namespace CorvaneCore::Utility {

// Answers component lookups on behalf of other scene objects, listed in scene data. Empty and destroyed entries
// of the list are skipped by every lookup.
class ComponentForwarder : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> ForwardingTargets;

    // The first component of the registered type (or a type derived from it) on the first target, in list order,
    // that has one; null when none has.
    engine::Component* ForwardComponent(const engine::TypeInfo* type) const;

    template <class T>
    T* ForwardComponent() const {
        for (const engine::GameObject* target : LiveTargets())
            if (T* found = target->GetComponent<T>()) return found;
        return nullptr;
    }

    // Every T of every target, target by target in list order, each target's in component order.
    template <class T>
    std::vector<T*> ForwardComponents() const {
        std::vector<T*> out;
        for (const engine::GameObject* target : LiveTargets())
            for (T* found : target->GetComponents<T>()) out.push_back(found);
        return out;
    }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    std::vector<engine::GameObject*> LiveTargets() const;
};

}  // namespace CorvaneCore::Utility
