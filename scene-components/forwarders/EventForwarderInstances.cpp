// The forwarders' events, compiled once for the library: each forwarder's header declares its event's instances
// as made here, so the files that use forwarders (the tests above all) do not compile them again.
#include "scene-components/forwarders/OnAnimatorIKEventForwarder.h"
#include "scene-components/forwarders/OnAnimatorMoveEventForwarder.h"
#include "scene-components/forwarders/OnTransformChildrenChangedEventForwarder.h"
#include "scene-components/forwarders/particles/OnParticleCollisionEventForwarder.h"
#include "scene-components/forwarders/physics/OnCollisionEnterEventForwarder.h"
#include "scene-components/forwarders/physics/OnControllerColliderHitEventForwarder.h"
#include "scene-components/forwarders/physics/OnJointBreakEventForwarder.h"
#include "scene-components/forwarders/physics/OnTriggerEnterEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnCollisionEnter2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnJointBreak2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnTriggerEnter2DEventForwarder.h"
#include "scene-components/forwarders/rendering/OnRenderImageEventForwarder.h"

namespace CorvaneCore::Utility {

template class SafeAction<engine::GameObject*>;
template class EventForwarder<engine::GameObject*>;
template class SafeAction<engine::GameObject*, const engine::Collision&>;
template class EventForwarder<engine::GameObject*, const engine::Collision&>;
template class SafeAction<engine::GameObject*, const engine::Collision2D&>;
template class EventForwarder<engine::GameObject*, const engine::Collision2D&>;
template class SafeAction<engine::GameObject*, const engine::ControllerColliderHit&>;
template class EventForwarder<engine::GameObject*, const engine::ControllerColliderHit&>;
template class SafeAction<engine::GameObject*, engine::Collider*>;
template class EventForwarder<engine::GameObject*, engine::Collider*>;
template class SafeAction<engine::GameObject*, engine::Collider2D*>;
template class EventForwarder<engine::GameObject*, engine::Collider2D*>;
template class SafeAction<engine::GameObject*, engine::GameObject*>;
template class EventForwarder<engine::GameObject*, engine::GameObject*>;
template class SafeAction<engine::GameObject*, engine::Joint2D*>;
template class EventForwarder<engine::GameObject*, engine::Joint2D*>;
template class SafeAction<engine::GameObject*, engine::RenderTexture*, engine::RenderTexture*>;
template class EventForwarder<engine::GameObject*, engine::RenderTexture*, engine::RenderTexture*>;
template class SafeAction<engine::GameObject*, float>;
template class EventForwarder<engine::GameObject*, float>;
template class SafeAction<engine::GameObject*, int>;
template class EventForwarder<engine::GameObject*, int>;
template class SafeAction<engine::Transform*>;
template class EventForwarder<engine::Transform*>;

}  // namespace CorvaneCore::Utility
