#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics2d/IPhysics2DHandler.h"
#include "engine/physics2d/Joint2D.h"
#include "scene-components/forwarders/EventForwarder.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Raises JointBreak2D when a 2D joint of the object breaks, with the broken joint.
class OnJointBreak2DEventForwarder : public EventForwarder<engine::GameObject*, engine::Joint2D*>,
                                     public engine::IPhysics2DHandler {
public:
    void AddJointBreak2D(const Handler& handler) { Subscribe(handler); }
    void RemoveJointBreak2D(const Handler& handler) { Unsubscribe(handler); }

    void OnJointBreak2D(engine::Joint2D* joint) override { Raise(GetGameObject(), joint); }

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
