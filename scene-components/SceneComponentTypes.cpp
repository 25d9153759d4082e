/*
 * Fills the engine's type registry with the scene-component library in a single pass. The
 * enumerations are registered here from their name tables, while each class registers itself
 * through its static RegisterType. The order of the calls matters, since a class names its base
 * when it registers: a new type goes somewhere after its base. The service types come last,
 * through RegisterServiceComponentTypes, because they build on types registered here.
 */
#include "scene-components/SceneComponentTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "scene-components/ServiceComponentTypes.h"
#include "scene-components/bindings/AnimatorStateResponse.h"
#include "scene-components/bindings/EventResponse.h"
#include "scene-components/bindings/ForwardedEventResponse.h"
#include "scene-components/forwarders/ForwarderTypes.h"
#include "scene-components/hooks/AnimatorState.h"
#include "scene-components/hooks/AnimatorStateExtensions.h"
#include "scene-components/identifiable/AnimatorTransition.h"
#include "scene-components/identifiable/ControlledAnimator.h"
#include "scene-components/identifiable/ControlledAudioSource.h"
#include "scene-components/identifiable/ControlledTransform.h"
#include "scene-components/identifiable/EnableableStateBehaviour.h"
#include "scene-components/identifiable/IdentifiableBehaviour.h"
#include "scene-components/identifiable/IdentifiableManager.h"
#include "scene-components/identifiable/IdentifiableTexture.h"
#include "scene-components/identifiable/Identifier.h"
#include "scene-components/identifiable/StateBehaviour.h"
#include "scene-components/interpolatee/ScaleInterpolatable.h"
#include "scene-components/interpolatee/ShaderVariableInterpolatable.h"
#include "scene-components/interpolation/AxisRotateInterpolatable.h"
#include "scene-components/interpolation/BehaviourMoveTarget.h"
#include "scene-components/interpolation/InterpolateableStateBehaviour.h"
#include "scene-components/interpolation/MoveInterpolatable.h"
#include "scene-components/interpolation/MoveTarget.h"
#include "scene-components/timeline/InvokeMethodBehaviour.h"
#include "scene-components/timeline/InvokeMethodClip.h"
#include "scene-components/timeline/InvokeMethodMixerBehaviour.h"
#include "scene-components/timeline/InvokeMethodTrack.h"

namespace CorvaneCore {

void RegisterSceneComponentTypes(engine::TypeRegistry& registry) {
    // The string is the name scene data refers to, so it has to stay the same even if the C++ type
    // is renamed or moved.
    registry.Enum<Identifiable::Identifier>("Identifier", Identifiable::IDENTIFIER_NAMES);
    registry.Enum<Identifiable::IIdentifiableStateType>("IIdentifiableStateType",
                                                        Identifiable::IDENTIFIABLE_STATE_TYPE_NAMES);
    // A nested enumeration carries its class in its name, joined by a dot, where the two above use
    // the bare name.
    registry.Enum<Utility::AnimatorStateExtensions::StateEvent>("AnimatorStateExtensions.StateEvent",
                                                                Utility::AnimatorStateExtensions::STATE_EVENT_NAMES);

    // These come before the other components because they include bases used further on:
    // AudioManager, for one, names StateBehaviour as its base when the service types are
    // registered.
    Identifiable::IdentifiableBehaviour::RegisterType(registry);
    Identifiable::StateBehaviour::RegisterType(registry);
    Identifiable::EnableableStateBehaviour::RegisterType(registry);
    Identifiable::IdentifiableTexture::RegisterType(registry);
    LegacyManagers::IdentifiableManager::RegisterType(registry);

    // The forwarders have a registration function of their own, so a new forwarder is added there
    // and not in this list.
    Utility::RegisterForwarderTypes(registry);

    Utility::AnimatorState::RegisterType(registry);

    Timeline::InvokeMethodBehaviour::RegisterType(registry);
    Timeline::InvokeMethodMixerBehaviour::RegisterType(registry);
    Timeline::InvokeMethodClip::RegisterType(registry);
    Timeline::InvokeMethodTrack::RegisterType(registry);

    Utility::EventResponse::RegisterType(registry);
    Utility::AnimatorStateResponse::RegisterType(registry);
    Utility::ForwardedEventResponse::RegisterType(registry);

    Identifiable::AnimatorTransition::RegisterType(registry);
    // No include bears this type's name; its declaration comes with one of the headers above, so
    // dropping a header that looks unused can break this line.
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

    // Has to stay behind the base types above. Moved to the top, it would register AudioManager
    // before StateBehaviour, the base it names.
    RegisterServiceComponentTypes(registry);
}

}  // namespace CorvaneCore
