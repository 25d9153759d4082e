/*
 * Gathers the registration of the forwarder types into one call. RegisterForwarderTypes hands the
 * caller's registry to the static RegisterType of one class after another, and those functions do
 * the registering. Nothing is kept here between calls, and the one order that matters is parent
 * before child.
 */
#include "scene-components/forwarders/ForwarderTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "scene-components/forwarders/ComponentForwarder.h"
#include "scene-components/forwarders/EventForwarderBase.h"
#include "scene-components/forwarders/OnAnimatorIKEventForwarder.h"
#include "scene-components/forwarders/OnAnimatorMoveEventForwarder.h"
#include "scene-components/forwarders/OnAudioFilterReadEventForwarder.h"
#include "scene-components/forwarders/OnDestroyEventForwarder.h"
#include "scene-components/forwarders/OnTransformChildrenChangedEventForwarder.h"
#include "scene-components/forwarders/OnTransformParentChangedEventForwarder.h"
#include "scene-components/forwarders/particles/OnParticleCollisionEventForwarder.h"
#include "scene-components/forwarders/particles/OnParticleTriggerEventForwarder.h"
#include "scene-components/forwarders/physics/OnCollisionEnterEventForwarder.h"
#include "scene-components/forwarders/physics/OnCollisionExitEventForwarder.h"
#include "scene-components/forwarders/physics/OnCollisionStayEventForwarder.h"
#include "scene-components/forwarders/physics/OnControllerColliderHitEventForwarder.h"
#include "scene-components/forwarders/physics/OnJointBreakEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerEnterEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerExitEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerStayEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnCollisionEnter2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnCollisionExit2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnCollisionStay2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnJointBreak2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnTriggerEnter2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnTriggerExit2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnTriggerStay2DEventForwarder.h"
#include "scene-components/forwarders/rendering/OnBecameInvisibleEventForwarder.h"
#include "scene-components/forwarders/rendering/OnBecameVisibleEventForwarder.h"
#include "scene-components/forwarders/rendering/OnPostRenderEventForwarder.h"
#include "scene-components/forwarders/rendering/OnPreCullEventForwarder.h"
#include "scene-components/forwarders/rendering/OnPreRenderEventForwarder.h"
#include "scene-components/forwarders/rendering/OnRenderImageEventForwarder.h"
#include "scene-components/forwarders/rendering/OnWillRenderObjectEventForwarder.h"

namespace CorvaneCore::Utility {

// Types are not discovered by themselves: a new forwarder needs its include above and its own line
// here, below the base.
void RegisterForwarderTypes(engine::TypeRegistry& registry) {
    // Must stay ahead of the event forwarders, which name EventForwarderBase as their parent when
    // they register. The EventForwarder template between them in C++ is left out of that parent
    // link.
    EventForwarderBase::RegisterType(registry);
    OnAnimatorIKEventForwarder::RegisterType(registry);
    OnAnimatorMoveEventForwarder::RegisterType(registry);
    // This one derives from EventForwarderBase directly and keeps its own locked list, yet
    // registers under the same parent. Code that finds it through the base must expect
    // SubscribeRaised to return false.
    OnAudioFilterReadEventForwarder::RegisterType(registry);
    OnDestroyEventForwarder::RegisterType(registry);
    // The two transform forwarders implement the same engine interface, but each overrides a
    // different callback, so they are separate types with separate lists.
    OnTransformChildrenChangedEventForwarder::RegisterType(registry);
    OnTransformParentChangedEventForwarder::RegisterType(registry);
    // Enter and exit share one event signature, so their Handler types are identical in C++; the
    // registered type is what tells the forwarders apart.
    OnCollisionEnterEventForwarder::RegisterType(registry);
    OnCollisionExitEventForwarder::RegisterType(registry);
    OnCollisionStayEventForwarder::RegisterType(registry);
    OnControllerColliderHitEventForwarder::RegisterType(registry);
    OnJointBreakEventForwarder::RegisterType(registry);
    OnTriggerEnterEventForwarder::RegisterType(registry);
    OnTriggerExitEventForwarder::RegisterType(registry);
    OnTriggerStayEventForwarder::RegisterType(registry);
    // The 2D physics forwarders are types of their own because their events carry Collision2D,
    // Collider2D or Joint2D instead of the 3D types.
    OnCollisionEnter2DEventForwarder::RegisterType(registry);
    OnCollisionExit2DEventForwarder::RegisterType(registry);
    OnCollisionStay2DEventForwarder::RegisterType(registry);
    OnJointBreak2DEventForwarder::RegisterType(registry);
    OnTriggerEnter2DEventForwarder::RegisterType(registry);
    OnTriggerExit2DEventForwarder::RegisterType(registry);
    OnTriggerStay2DEventForwarder::RegisterType(registry);
    // The collision event names the other object as well; the trigger event below carries only the
    // forwarder's own object.
    OnParticleCollisionEventForwarder::RegisterType(registry);
    OnParticleTriggerEventForwarder::RegisterType(registry);
    OnBecameInvisibleEventForwarder::RegisterType(registry);
    OnBecameVisibleEventForwarder::RegisterType(registry);
    OnPreCullEventForwarder::RegisterType(registry);
    OnPreRenderEventForwarder::RegisterType(registry);
    OnPostRenderEventForwarder::RegisterType(registry);
    OnRenderImageEventForwarder::RegisterType(registry);
    OnWillRenderObjectEventForwarder::RegisterType(registry);
    // Not an event forwarder: it derives from engine::Behaviour and answers component lookups, so
    // it does not depend on the base registered first.
    ComponentForwarder::RegisterType(registry);
}

}  // namespace CorvaneCore::Utility
