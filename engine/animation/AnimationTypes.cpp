#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/MinMaxCurve.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/registry/FieldTraits.h"

namespace engine {

// A controller's behaviours are written like components: "type:" and the behaviour type's fields.
template <>
struct ValueTraits<StateBehaviourSlot> {
    static FieldKind Kind() {
        static const FieldKind kind = RegisterFieldKind("StateMachineBehaviour");
        return kind;
    }
    static std::type_index ElementType() { return typeid(StateMachineBehaviour); }
    static FieldKind ElementKind() { return Kind(); }
    static bool Read(const YAML::Node& n, StateBehaviourSlot& v, ReadContext& ctx);
    static YAML::Node Write(const StateBehaviourSlot& v, WriteContext& ctx);
    static void Copy(StateBehaviourSlot& dst, const StateBehaviourSlot& src) { dst = src; }
    static void Remap(StateBehaviourSlot&, const RemapTable&) {}
};

}  // namespace engine

#include "engine/registry/SubtypeSlot.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

bool ValueTraits<StateBehaviourSlot>::Read(const YAML::Node& n, StateBehaviourSlot& v, ReadContext& ctx) {
    return ReadSubtype(n, v.prototype, ctx, "state machine behaviour");
}

YAML::Node ValueTraits<StateBehaviourSlot>::Write(const StateBehaviourSlot& v, WriteContext& ctx) {
    return WriteSubtype(v.prototype.get(), ctx);
}

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Enum<WrapMode>("WrapMode",
                            {{"Default", 0}, {"Once", 1}, {"Clamp", 1}, {"Loop", 2}, {"PingPong", 4}, {"ClampForever", 8}});
    registry.Enum<SendMessageOptions>("SendMessageOptions", {{"RequireReceiver", 0}, {"DontRequireReceiver", 1}});
    registry.Enum<AnimatorUpdateMode>("AnimatorUpdateMode",
                                      {{"Normal", 0}, {"AnimatePhysics", 1}, {"UnscaledTime", 2}});
    registry.Enum<PlayMode>("PlayMode", {{"StopSameLayer", 0}, {"StopAll", 4}});
    registry.Enum<QueueMode>("QueueMode", {{"CompleteOthers", 0}, {"PlayNow", 2}});
    registry.Enum<AnimatorControllerParameterType>("AnimatorControllerParameterType",
                                                   {{"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9}});
    registry.Enum<AnimatorConditionMode>(
        "AnimatorConditionMode",
        {{"If", 1}, {"IfNot", 2}, {"Greater", 3}, {"Less", 4}, {"Equals", 6}, {"NotEqual", 7}});
    registry.Enum<TransitionInterruptionSource>("TransitionInterruptionSource",
                                                {{"None", 0},
                                                 {"Source", 1},
                                                 {"Destination", 2},
                                                 {"SourceThenDestination", 3},
                                                 {"DestinationThenSource", 4}});
    registry.Enum<AnimatorLayerBlendingMode>("AnimatorLayerBlendingMode", {{"Override", 0}, {"Additive", 1}});

    registry.Register<Keyframe>("Keyframe")
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
    registry.Register<AnimationCurve>("AnimationCurve")
        .Field("keys", &AnimationCurve::keys)
        .Field("preWrapMode", &AnimationCurve::preWrapMode)
        .Field("postWrapMode", &AnimationCurve::postWrapMode)
        .AfterLoad(&AnimationCurve::SortKeys);
    registry.Register<AnimationEvent>("AnimationEvent")
        .Field("time", &AnimationEvent::time)
        .Field("functionName", &AnimationEvent::functionName)
        .Field("floatParameter", &AnimationEvent::floatParameter)
        .Field("intParameter", &AnimationEvent::intParameter)
        .Field("stringParameter", &AnimationEvent::stringParameter)
        .Field("messageOptions", &AnimationEvent::messageOptions);
    registry.Register<AnimationCurveBinding>("AnimationCurveBinding")
        .Field("path", &AnimationCurveBinding::path)
        .Field("type", &AnimationCurveBinding::type)
        .Field("property", &AnimationCurveBinding::property)
        .Field("curve", &AnimationCurveBinding::curve);
    registry.Register<AnimationClip, Object>("AnimationClip")
        .Field("length", &AnimationClip::length)
        .Field("frameRate", &AnimationClip::frameRate)
        .Field("wrapMode", &AnimationClip::wrapMode)
        .Field("curves", &AnimationClip::curves)
        .Field("events", &AnimationClip::events)
        .AfterLoad(&AnimationClip::Prepare);
    registry.Register<Animation, Behaviour>("Animation")
        .Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("wrapMode", &Animation::wrapMode)
        .Field("updateMode", &Animation::updateMode)
        .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop))
        .Method("Rebind", &Animation::Rebind);

    registry.Register<StateMachineBehaviour, Object>("StateMachineBehaviour");
    registry.Register<AnimatorControllerParameter>("AnimatorControllerParameter")
        .Field("name", &AnimatorControllerParameter::name)
        .Field("type", &AnimatorControllerParameter::type)
        .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
        .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
        .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
    registry.Register<AnimatorCondition>("AnimatorCondition")
        .Field("mode", &AnimatorCondition::mode)
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("threshold", &AnimatorCondition::threshold);
    registry.Register<AnimatorStateTransition>("AnimatorStateTransition")
        .Field("name", &AnimatorStateTransition::name)
        .Field("destination", &AnimatorStateTransition::destination)
        .Field("isExit", &AnimatorStateTransition::isExit)
        .Field("conditions", &AnimatorStateTransition::conditions)
        .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
        .Field("exitTime", &AnimatorStateTransition::exitTime)
        .Field("hasFixedDuration", &AnimatorStateTransition::hasFixedDuration)
        .Field("duration", &AnimatorStateTransition::duration)
        .Field("offset", &AnimatorStateTransition::offset)
        .Field("interruptionSource", &AnimatorStateTransition::interruptionSource)
        .Field("orderedInterruption", &AnimatorStateTransition::orderedInterruption)
        .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
    registry.Register<AnimatorControllerState>("AnimatorControllerState")
        .Field("name", &AnimatorControllerState::name)
        .Field("tag", &AnimatorControllerState::tag)
        .Field("motion", &AnimatorControllerState::motion)
        .Field("speed", &AnimatorControllerState::speed)
        .Field("speedParameter", &AnimatorControllerState::speedParameter)
        .Field("wrapMode", &AnimatorControllerState::wrapMode)
        .Field("transitions", &AnimatorControllerState::transitions)
        .Field("behaviours", &AnimatorControllerState::behaviours);
    registry.Register<AnimatorControllerLayer>("AnimatorControllerLayer")
        .Field("name", &AnimatorControllerLayer::name)
        .Field("weight", &AnimatorControllerLayer::weight)
        .Field("blendingMode", &AnimatorControllerLayer::blendingMode)
        .Field("iKPass", &AnimatorControllerLayer::iKPass)
        .Field("defaultState", &AnimatorControllerLayer::defaultState)
        .Field("states", &AnimatorControllerLayer::states)
        .Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions)
        .Field("behaviours", &AnimatorControllerLayer::behaviours);
    registry.Register<AnimatorController, Object>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers)
        .AfterLoad(&AnimatorController::Prepare);
    registry.Register<Animator, Behaviour>("Animator")
        .Field("controller", &Animator::controller)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("updateMode", &Animator::updateMode)
        .Field("speed", &Animator::speed)
        .Method("Rebind", &Animator::Rebind);
    // The abstract base is never made by name.
    if (auto* info = const_cast<TypeInfo*>(registry.TryFind("StateMachineBehaviour"))) info->createObject = nullptr;
    MinMaxCurve::RegisterType(registry);
}

}  // namespace engine
