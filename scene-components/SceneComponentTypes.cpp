#include "scene-components/SceneComponentTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "scene-components/identifiable/EnableableStateBehaviour.h"
#include "scene-components/identifiable/IdentifiableBehaviour.h"
#include "scene-components/identifiable/IdentifiableManager.h"
#include "scene-components/identifiable/IdentifiableTexture.h"
#include "scene-components/identifiable/StateBehaviour.h"
#include "scene-components/identifiable/AnimatorTransition.h"
#include "scene-components/identifiable/ControlledAnimator.h"
#include "scene-components/identifiable/ControlledAudioSource.h"
#include "scene-components/identifiable/ControlledTransform.h"
#include "scene-components/interpolatee/ScaleInterpolatable.h"
#include "scene-components/interpolatee/ShaderVariableInterpolatable.h"
#include "scene-components/interpolation/AxisRotateInterpolatable.h"
#include "scene-components/interpolation/BehaviourMoveTarget.h"
#include "scene-components/interpolation/InterpolateableStateBehaviour.h"
#include "scene-components/interpolation/MoveInterpolatable.h"
#include "scene-components/interpolation/MoveTarget.h"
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
#include "scene-components/forwarders/rendering/OnPreCullEventForwarder.h"
#include "scene-components/forwarders/rendering/OnPreRenderEventForwarder.h"
#include "scene-components/forwarders/rendering/OnPostRenderEventForwarder.h"
#include "scene-components/forwarders/rendering/OnRenderImageEventForwarder.h"
#include "scene-components/forwarders/rendering/OnWillRenderObjectEventForwarder.h"
#include "scene-components/hooks/AnimatorState.h"
#include "scene-components/timeline/InvokeMethodBehaviour.h"
#include "scene-components/timeline/InvokeMethodClip.h"
#include "scene-components/timeline/InvokeMethodMixerBehaviour.h"
#include "scene-components/timeline/InvokeMethodTrack.h"
#include "scene-components/bindings/AnimatorStateResponse.h"
#include "scene-components/bindings/EventResponse.h"
#include "scene-components/bindings/ForwardedEventResponse.h"
#include "scene-components/audio/AudioManager.h"
#include "scene-components/audio/AudioMixerInfo.h"
#include "scene-components/bindings/AudioSnapshotResponse.h"
#include "scene-components/navigation/ManualNavMeshAgent.h"
#include "scene-components/navigation/TransformLock.h"
#include "scene-components/navigation/WalkToDestination.h"
#include "scene-components/physics/ControlledCollider.h"
#include "scene-components/rendering/CommandBufferBase.h"
#include "scene-components/rendering/FrameBufferToGlobalTex.h"
#include "scene-components/rendering/ShaderImageEffectCommandBuffer.h"
#include "scene-components/rendering/ShaderOrMaterial.h"
#include "scene-components/timeline/ControlledPlayableDirector.h"

namespace CorvaneCore {

void RegisterSceneComponentTypes(engine::TypeRegistry& registry) {
    registry.Enum<Identifiable::Identifier>("Identifier",
                                            {{"Ignore", -1}, {"None", 0}, {"Error", -32768}, {"AudioManager", -100}});
    registry.Enum<Identifiable::IIdentifiableStateType>(
        "IIdentifiableStateType",
        {{"Normal", 0}, {"NoSaveState", 1}, {"NoSaveStateAndNoIdentifier", 2}, {"Managed", 3}});
    registry.Enum<Utility::AnimatorStateExtensions::StateEvent>(
        "AnimatorStateExtensions.StateEvent", {{"Enter", 0}, {"Exit", 1}, {"MachineEnter", 2}, {"MachineExit", 3}});

    Identifiable::IdentifiableBehaviour::RegisterType(registry);
    Identifiable::StateBehaviour::RegisterType(registry);
    Identifiable::EnableableStateBehaviour::RegisterType(registry);
    Identifiable::IdentifiableTexture::RegisterType(registry);
    LegacyManagers::IdentifiableManager::RegisterType(registry);

    Utility::EventForwarderBase::RegisterType(registry);
    Utility::OnAnimatorIKEventForwarder::RegisterType(registry);
    Utility::OnAnimatorMoveEventForwarder::RegisterType(registry);
    Utility::OnAudioFilterReadEventForwarder::RegisterType(registry);
    Utility::OnDestroyEventForwarder::RegisterType(registry);
    Utility::OnTransformChildrenChangedEventForwarder::RegisterType(registry);
    Utility::OnTransformParentChangedEventForwarder::RegisterType(registry);
    Utility::OnCollisionEnterEventForwarder::RegisterType(registry);
    Utility::OnCollisionExitEventForwarder::RegisterType(registry);
    Utility::OnCollisionStayEventForwarder::RegisterType(registry);
    Utility::OnControllerColliderHitEventForwarder::RegisterType(registry);
    Utility::OnJointBreakEventForwarder::RegisterType(registry);
    Utility::OnTriggerEnterEventForwarder::RegisterType(registry);
    Utility::OnTriggerExitEventForwarder::RegisterType(registry);
    Utility::OnTriggerStayEventForwarder::RegisterType(registry);
    Utility::OnCollisionEnter2DEventForwarder::RegisterType(registry);
    Utility::OnCollisionExit2DEventForwarder::RegisterType(registry);
    Utility::OnCollisionStay2DEventForwarder::RegisterType(registry);
    Utility::OnJointBreak2DEventForwarder::RegisterType(registry);
    Utility::OnTriggerEnter2DEventForwarder::RegisterType(registry);
    Utility::OnTriggerExit2DEventForwarder::RegisterType(registry);
    Utility::OnTriggerStay2DEventForwarder::RegisterType(registry);
    Utility::OnParticleCollisionEventForwarder::RegisterType(registry);
    Utility::OnParticleTriggerEventForwarder::RegisterType(registry);
    Utility::OnBecameInvisibleEventForwarder::RegisterType(registry);
    Utility::OnBecameVisibleEventForwarder::RegisterType(registry);
    Utility::OnPreCullEventForwarder::RegisterType(registry);
    Utility::OnPreRenderEventForwarder::RegisterType(registry);
    Utility::OnPostRenderEventForwarder::RegisterType(registry);
    Utility::OnRenderImageEventForwarder::RegisterType(registry);
    Utility::OnWillRenderObjectEventForwarder::RegisterType(registry);
    Utility::ComponentForwarder::RegisterType(registry);

    Utility::AnimatorState::RegisterType(registry);

    Timeline::InvokeMethodBehaviour::RegisterType(registry);
    Timeline::InvokeMethodMixerBehaviour::RegisterType(registry);
    Timeline::InvokeMethodClip::RegisterType(registry);
    Timeline::InvokeMethodTrack::RegisterType(registry);

    Utility::EventResponse::RegisterType(registry);
    Utility::AnimatorStateResponse::RegisterType(registry);
    Utility::ForwardedEventResponse::RegisterType(registry);

    Identifiable::AnimatorTransition::RegisterType(registry);
    Identifiable::AnimatorTransitionCollection::RegisterType(registry);
    Identifiable::ControlledAnimator::RegisterType(registry);
    Identifiable::ControlledTransform::RegisterType(registry);
    MoveTarget::RegisterType(registry);
    BehaviourMoveTarget::RegisterType(registry);
    Interpolation::InterpolateableStateBehaviour::RegisterType(registry);
    Interpolation::MoveInterpolatable::RegisterType(registry);
    Interpolation::AxisRotateInterpolatable::RegisterType(registry);
    Identifiable::ControlledAudioSource::RegisterType(registry);
    Interpolatee::ScaleInterpolatable::RegisterType(registry);
    Interpolatee::ShaderVariableInterpolatable::RegisterType(registry);

    Identifiable::ControlledCollider::RegisterType(registry);
    Identifiable::ControlledPlayableDirector::RegisterType(registry);
    Identifiable::AudioMixerInfo::RegisterType(registry);
    Identifiable::AudioMixerInfoCollection::RegisterType(registry);
    LegacyManagers::AudioManager::RegisterType(registry);
    Utility::AudioSnapshotResponse::RegisterType(registry);

    Rendering::ShaderOrMaterial::RegisterType(registry);
    Rendering::CommandBufferBase::RegisterType(registry);
    Rendering::FrameBufferToGlobalTex::RegisterType(registry);
    Rendering::ShaderImageEffectCommandBuffer::RegisterType(registry);
    Rendering::ShaderRenderToTextureCommandBuffer::RegisterType(registry);

    ManualNavMeshAgent::RegisterType(registry);
    WalkToDestination::RegisterType(registry);
    TransformLock::RegisterType(registry);
}

}  // namespace CorvaneCore
