// The forwarders' events, compiled once for the library: each forwarder's header declares its event's instances
// as made here, so the files that use forwarders (the tests above all) do not compile them again. The 2D physics'
// and the picture's events are in EventForwarderInstances2D.cpp, so neither file is one long compile.
#include "scene-components/forwarders/OnAnimatorIKEventForwarder.h"
#include "scene-components/forwarders/OnAnimatorMoveEventForwarder.h"
#include "scene-components/forwarders/OnTransformChildrenChangedEventForwarder.h"
#include "scene-components/forwarders/particles/OnParticleCollisionEventForwarder.h"
#include "scene-components/forwarders/physics/OnCollisionEnterEventForwarder.h"
#include "scene-components/forwarders/physics/OnControllerColliderHitEventForwarder.h"
#include "scene-components/forwarders/physics/OnJointBreakEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerEnterEventForwarder.h"

namespace CorvaneCore::Utility {

template class SafeAction<engine::GameObject*>;
template class EventForwarder<engine::GameObject*>;
template class SafeAction<engine::GameObject*, const engine::Collision&>;
template class EventForwarder<engine::GameObject*, const engine::Collision&>;
template class SafeAction<engine::GameObject*, const engine::ControllerColliderHit&>;
template class EventForwarder<engine::GameObject*, const engine::ControllerColliderHit&>;
template class SafeAction<engine::GameObject*, engine::Collider*>;
template class EventForwarder<engine::GameObject*, engine::Collider*>;
template class SafeAction<engine::GameObject*, engine::GameObject*>;
template class EventForwarder<engine::GameObject*, engine::GameObject*>;
template class SafeAction<engine::GameObject*, float>;
template class EventForwarder<engine::GameObject*, float>;
template class SafeAction<engine::GameObject*, int>;
template class EventForwarder<engine::GameObject*, int>;
template class SafeAction<engine::Transform*>;
template class EventForwarder<engine::Transform*>;

}  // namespace CorvaneCore::Utility
