#pragma once

#include "scene-components/forwarders/ForwardedEvent.h"
#include "scene-components/forwarders/rendering/OnBecameInvisibleEventForwarder.h"
#include "scene-components/forwarders/rendering/OnBecameVisibleEventForwarder.h"
#include "scene-components/forwarders/rendering/OnWillRenderObjectEventForwarder.h"
#include "scene-components/identifiable/EnableableStateBehaviour.h"
#include "scene-components/rendering/IMaterial.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Identifiable {

// Base of the wrappers of something drawn (a mesh renderer, a projector, a particle system): ControlledEnabled
// switches the drawing on and off, Materials gives its material slots as override layers, and the visibility and
// will-render callbacks of the wrapped component's object come as events.
//
// The wrapped component is the ControlledObject: AssignControlledObject is the property's setter, and
// SetControlledObject the checked form that answers whether it took the value (none clears; a live object of the
// wrapped kind is stored; anything else changes nothing).
class ControlledRenderer : public EnableableStateBehaviour {
public:
    using VisibilityHandler = Utility::OnBecameVisibleEventForwarder::Handler;

    // The forwarders, added to the wrapped component's object when there is none yet.
    Utility::OnBecameInvisibleEventForwarder* OnBecameInvisibleEventForwarder();
    Utility::OnBecameVisibleEventForwarder* OnBecameVisibleEventForwarder();
    Utility::OnWillRenderObjectEventForwarder* OnWillRenderObjectEventForwarder();
    void AddOnBecameInvisible(const VisibilityHandler& handler);
    void RemoveOnBecameInvisible(const VisibilityHandler& handler);
    void AddOnBecameVisible(const VisibilityHandler& handler);
    void RemoveOnBecameVisible(const VisibilityHandler& handler);
    void AddOnWillRenderObject(const VisibilityHandler& handler);
    void RemoveOnWillRenderObject(const VisibilityHandler& handler);

    // The first slot's layer; null without one.
    virtual Rendering::IMaterial* Material();
    // Null while nothing is wrapped.
    virtual Rendering::IMaterialCollection* Materials() = 0;

    virtual engine::Object* ControlledObject() const = 0;
    virtual void AssignControlledObject(engine::Object* value) = 0;
    virtual bool SetControlledObject(engine::Object* value) = 0;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    // Where the engine's calls for the wrapped component arrive: its object, else this wrapper's own.
    engine::GameObject* ForwarderHost() const;

private:
    Utility::ForwardedEvent<Utility::OnBecameInvisibleEventForwarder> becameInvisible_;
    Utility::ForwardedEvent<Utility::OnBecameVisibleEventForwarder> becameVisible_;
    Utility::ForwardedEvent<Utility::OnWillRenderObjectEventForwarder> willRenderObject_;
};

}  // namespace CorvaneCore::Identifiable
