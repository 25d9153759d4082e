#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*, float>;
extern template class EventForwarder<engine::GameObject*, float>;

// Raises JointBreak when a 3D joint of the object breaks, with the force that broke it.
class OnJointBreakEventForwarder : public EventForwarder<engine::GameObject*, float>,
                                   public engine::IJointBreakHandler {
public:
    void AddJointBreak(const Handler& handler) { Subscribe(handler); }
    void RemoveJointBreak(const Handler& handler) { Unsubscribe(handler); }

    void OnJointBreak(float breakForce) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
