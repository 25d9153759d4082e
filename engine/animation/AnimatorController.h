#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Object.h"
#include "engine/registry/EnumNames.h"
#include "engine/registry/ValueKind.h"

namespace engine {

class TypeRegistry;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
inline constexpr EnumName<AnimatorControllerParameterType> ANIMATOR_CONTROLLER_PARAMETER_TYPE_NAMES[] = {
    {AnimatorControllerParameterType::Float, "Float"},
    {AnimatorControllerParameterType::Int, "Int"},
    {AnimatorControllerParameterType::Bool, "Bool"},
    {AnimatorControllerParameterType::Trigger, "Trigger"}};
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
inline constexpr EnumName<AnimatorConditionMode> ANIMATOR_CONDITION_MODE_NAMES[] = {
    {AnimatorConditionMode::If, "If"},           {AnimatorConditionMode::IfNot, "IfNot"},
    {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
    {AnimatorConditionMode::Equals, "Equals"},   {AnimatorConditionMode::NotEqual, "NotEqual"}};
// Which transitions may cut into a running transition, besides the any-state ones (which always may).
enum class TransitionInterruptionSource {
    None = 0,
    Source = 1,
    Destination = 2,
    SourceThenDestination = 3,
    DestinationThenSource = 4,
};
inline constexpr EnumName<TransitionInterruptionSource> TRANSITION_INTERRUPTION_SOURCE_NAMES[] = {
    {TransitionInterruptionSource::None, "None"},
    {TransitionInterruptionSource::Source, "Source"},
    {TransitionInterruptionSource::Destination, "Destination"},
    {TransitionInterruptionSource::SourceThenDestination, "SourceThenDestination"},
    {TransitionInterruptionSource::DestinationThenSource, "DestinationThenSource"}};
enum class AnimatorLayerBlendingMode { Override = 0, Additive = 1 };
inline constexpr EnumName<AnimatorLayerBlendingMode> ANIMATOR_LAYER_BLENDING_MODE_NAMES[] = {
    {AnimatorLayerBlendingMode::Override, "Override"}, {AnimatorLayerBlendingMode::Additive, "Additive"}};

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash = 0;  // filled in when the controller is prepared
    static void RegisterType(TypeRegistry& registry);
};

// If / IfNot test a bool or trigger; Greater / Less a float or int; Equals / NotEqual an int.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    static void RegisterType(TypeRegistry& registry);
};

struct AnimatorStateTransition {
    std::string name;         // optional; its hash is the transition's user name hash
    std::string destination;  // a state of the same layer
    bool isExit = false;      // leaves the state machine (and enters it again at its default state)
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalised time of the source state: below 1 it applies in every loop, from 1 on once that time is passed.
    float exitTime = 0.75f;
    bool hasFixedDuration = true;
    float duration = 0.25f;  // seconds, or a fraction of the source state's length
    float offset = 0.0f;     // normalised start time of the destination
    TransitionInterruptionSource interruptionSource = TransitionInterruptionSource::None;
    // A source-state interruption must come from a transition listed before this one.
    bool orderedInterruption = true;
    // For any-state transitions: may it restart the state that is already current.
    bool canTransitionToSelf = true;

    int destinationIndex = -1;  // filled in when the controller is prepared
    static void RegisterType(TypeRegistry& registry);
};

// A behaviour as the controller holds it: the prototype every animator copies.
struct StateBehaviourSlot {
    std::shared_ptr<StateMachineBehaviour> prototype;
};
// Written like a component: "type:" and the behaviour type's fields.
template <>
const ValueKind& ValueKindOf<StateBehaviourSlot>();

struct AnimatorControllerState {
    std::string name;
    std::string tag;
    Ref<AnimationClip> motion;
    float speed = 1.0f;
    // A float parameter that multiplies the speed; none when empty.
    std::string speedParameter;
    // Default: loops when the clip's wrap mode is Loop or PingPong.
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<StateBehaviourSlot> behaviours;

    int nameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    static void RegisterType(TypeRegistry& registry);
};

struct AnimatorControllerLayer {
    std::string name;
    float weight = 1.0f;  // the base layer (index 0) always weighs 1
    AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
    bool iKPass = false;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorControllerState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    // On the layer's state machine: they hear every state of the layer.
    std::vector<StateBehaviourSlot> behaviours;

    int defaultStateIndex = -1;
    int nameHash = 0;
    static void RegisterType(TypeRegistry& registry);
};

// A state machine as data ("type: AnimatorController"): parameters and layers of states and transitions. Shared
// by every animator that uses it; animators keep their own parameter values and behaviour copies.
class AnimatorController : public Object {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    // Fills in hashes and indices; logs every destination or default state that does not exist. Runs after
    // data loading; call it again after changing the controller by code.
    void Prepare();
    int Version() const { return version_; }

private:
    int version_ = 0;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
