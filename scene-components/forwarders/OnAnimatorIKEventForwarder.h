#pragma once

#include "engine/animation/IAnimatorIKHandler.h"
#include "engine/core/GameObject.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*, int>;
extern template class EventForwarder<engine::GameObject*, int>;

// Raises AnimatorIK when the object's animator sets up inverse kinematics, once per layer that asks for it, with the
// layer index.
class OnAnimatorIKEventForwarder : public EventForwarder<engine::GameObject*, int>, public engine::IAnimatorIKHandler {
public:
    void AddAnimatorIK(const Handler& handler) { Subscribe(handler); }
    void RemoveAnimatorIK(const Handler& handler) { Unsubscribe(handler); }

    void OnAnimatorIK(int layerIndex) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
