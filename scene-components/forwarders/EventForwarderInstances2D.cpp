// The forwarders' events of 2D physics and of a camera's finished picture, compiled once for the library (the
// others are in EventForwarderInstances.cpp).
#include "scene-components/forwarders/physics2d/OnCollisionEnter2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnJointBreak2DEventForwarder.h"
#include "scene-components/forwarders/physics2d/OnTriggerEnter2DEventForwarder.h"
#include "scene-components/forwarders/rendering/OnRenderImageEventForwarder.h"

namespace CorvaneCore::Utility {

template class SafeAction<engine::GameObject*, const engine::Collision2D&>;
template class EventForwarder<engine::GameObject*, const engine::Collision2D&>;
template class SafeAction<engine::GameObject*, engine::Collider2D*>;
template class EventForwarder<engine::GameObject*, engine::Collider2D*>;
template class SafeAction<engine::GameObject*, engine::Joint2D*>;
template class EventForwarder<engine::GameObject*, engine::Joint2D*>;
template class SafeAction<engine::GameObject*, engine::RenderTexture*, engine::RenderTexture*>;
template class EventForwarder<engine::GameObject*, engine::RenderTexture*, engine::RenderTexture*>;

}  // namespace CorvaneCore::Utility
