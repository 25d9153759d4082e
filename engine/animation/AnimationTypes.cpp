/*
 * Registers the enumerations, records and component types of animation with the type registry in
 * one pass. Each class describes its own members in its RegisterType; this function sets the order
 * and then takes the factory away from the abstract behaviour base.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/MinMaxCurve.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Enum<WrapMode>("WrapMode", WRAP_MODE_NAMES);
    // The name table sits beside the enum, so a new mode needs a row there and no change here.
    registry.Enum<AnimatorUpdateMode>("AnimatorUpdateMode", ANIMATOR_UPDATE_MODE_NAMES);
    registry.Enum<AnimatorControllerParameterType>("AnimatorControllerParameterType",
                                                   ANIMATOR_CONTROLLER_PARAMETER_TYPE_NAMES);
    registry.Enum<AnimatorConditionMode>("AnimatorConditionMode", ANIMATOR_CONDITION_MODE_NAMES);
    registry.Enum<TransitionInterruptionSource>("TransitionInterruptionSource", TRANSITION_INTERRUPTION_SOURCE_NAMES);
    registry.Enum<AnimatorLayerBlendingMode>("AnimatorLayerBlendingMode", ANIMATOR_LAYER_BLENDING_MODE_NAMES);

    Keyframe::RegisterType(registry);
    AnimationCurve::RegisterType(registry);
    AnimationEvent::RegisterType(registry);
    AnimationCurveBinding::RegisterType(registry);
    AnimationClip::RegisterType(registry);
    Animation::RegisterType(registry);

    // This entry has to exist before the lookup by name below, which would otherwise find nothing
    // and leave createObject as it was. The lookup gives a const pointer, hence the const_cast
    // there.
    StateMachineBehaviour::RegisterType(registry);
    AnimatorControllerParameter::RegisterType(registry);
    AnimatorCondition::RegisterType(registry);
    AnimatorStateTransition::RegisterType(registry);
    AnimatorControllerState::RegisterType(registry);
    AnimatorControllerLayer::RegisterType(registry);
    AnimatorController::RegisterType(registry);
    Animator::RegisterType(registry);
    // The abstract base is never made by name.
    if (auto* info = const_cast<TypeInfo*>(registry.TryFind("StateMachineBehaviour"))) info->createObject = nullptr;
    MinMaxCurve::RegisterType(registry);
}

}  // namespace engine
