#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics2d/IPhysics2DHandler.h"
#include "engine/physics2d/Joint2D.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Compiled once, in EventForwarderInstances.cpp, rather than in every file that uses the forwarder.
extern template class SafeAction<engine::GameObject*, engine::Joint2D*>;
extern template class EventForwarder<engine::GameObject*, engine::Joint2D*>;

// Raises JointBreak2D when a 2D joint of the object breaks, with the broken joint.
class OnJointBreak2DEventForwarder : public EventForwarder<engine::GameObject*, engine::Joint2D*>,
                                     public engine::IPhysics2DHandler {
public:
    void AddJointBreak2D(const Handler& handler) { Subscribe(handler); }
    void RemoveJointBreak2D(const Handler& handler) { Unsubscribe(handler); }

    void OnJointBreak2D(engine::Joint2D* joint) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
