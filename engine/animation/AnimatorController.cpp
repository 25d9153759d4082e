/*
 * Gives animator controllers their data form and links that data up for use. The RegisterType
 * functions name the fields that loading fills, and the slot traits let lists of behaviours sit
 * among them by reading and writing each prototype as a subtype. After a load, Prepare turns the
 * names in the data into hashes and state indices. Those derived values are not registered as
 * fields, so they hold only once Prepare has run and go stale when names or the order of states
 * change.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Logger.h"
#include "engine/registry/FieldTraits.h"
#include "engine/registry/SubtypeSlot.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

template <>
struct ValueTraits<StateBehaviourSlot> {
    static FieldKind Kind() {
        // The function-local static registers the kind on the first call; later calls return that
        // same value.
        static const FieldKind kind = RegisterFieldKind("StateMachineBehaviour");
        return kind;
    }
    static std::type_index ElementType() { return typeid(StateMachineBehaviour); }
    static FieldKind ElementKind() { return Kind(); }
    static bool Read(const YAML::Node& n, StateBehaviourSlot& v, ReadContext& ctx) {
        return ReadSubtype(n, v.prototype, ctx, "state machine behaviour");
    }
    static YAML::Node Write(const StateBehaviourSlot& v, WriteContext& ctx) {
        return WriteSubtype(v.prototype.get(), ctx);
    }
    // Copies the shared pointer, so both slots then point to one prototype object.
    static void Copy(StateBehaviourSlot& dst, const StateBehaviourSlot& src) { dst = src; }
    static void Remap(StateBehaviourSlot&, const RemapTable&) {}
};

// The traits above are visible in this file only; other code reaches the slot's kind through this
// specialization, which the header declares.
template <>
const ValueKind& ValueKindOf<StateBehaviourSlot>() {
    return detail::TraitsKind<StateBehaviourSlot>();
}

namespace {
// Linear search by exact name. With duplicate names the first state wins, so a later one cannot be
// reached by name; -1 means no match.
int FindState(const AnimatorControllerLayer& layer, const std::string& name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

void AnimatorController::Prepare() {
    for (auto& p : parameters) p.nameHash = Animator::StringToHash(p.name);
    for (auto& layer : layers) {
        layer.nameHash = Animator::StringToHash(layer.name);
        // The fallback is the first state, or -1 for a layer without states. With states Idle and
        // Run, a default of "Run" gives 1, an empty one gives 0, and an unknown "Jump" logs an
        // error and keeps 0.
        layer.defaultStateIndex = layer.states.empty() ? -1 : 0;
        if (!layer.defaultState.empty()) {
            int found = FindState(layer, layer.defaultState);
            if (found < 0)
                Logger::Error("Controller '" + name + "': layer '" + layer.name + "' has no default state '" +
                              layer.defaultState + "'.");
            else layer.defaultStateIndex = found;
        }
        // Used only after the default index above is settled, because exit transitions copy it.
        // `from` serves the error message alone.
        auto link = [&](AnimatorStateTransition& t, const std::string& from) {
            // An exit ignores its destination name and re-enters at the default state. In a layer
            // without states that index is -1, which is not logged as a missing destination.
            t.destinationIndex = t.isExit ? layer.defaultStateIndex : FindState(layer, t.destination);
            if (t.destinationIndex < 0 && !t.isExit)
                Logger::Error("Controller '" + name + "': a transition from '" + from + "' in layer '" + layer.name +
                              "' goes to a state '" + t.destination + "' that does not exist; it is never taken.");
        };
        for (auto& s : layer.states) {
            s.nameHash = Animator::StringToHash(s.name);
            // State "Run" in layer "Base" is hashed as "Base.Run", so equal state names in
            // differently named layers have different paths.
            s.fullPathHash = Animator::StringToHash(layer.name + "." + s.name);
            s.tagHash = Animator::StringToHash(s.tag);
            for (auto& t : s.transitions) link(t, s.name);
        }
        for (auto& t : layer.anyStateTransitions) link(t, "Any State");
    }
    // Goes up on every call, even if nothing changed, so code that remembers Version() can tell
    // that hashes and indices were rebuilt.
    ++version_;
}

void AnimatorControllerParameter::RegisterType(TypeRegistry& registry) {
    registry.Register<AnimatorControllerParameter>("AnimatorControllerParameter")
        .Field("name", &AnimatorControllerParameter::name)
        .Field("type", &AnimatorControllerParameter::type)
        .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
        .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
        .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
}

void AnimatorCondition::RegisterType(TypeRegistry& registry) {
    registry.Register<AnimatorCondition>("AnimatorCondition")
        .Field("mode", &AnimatorCondition::mode)
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("threshold", &AnimatorCondition::threshold);
}

// destinationIndex is left out because Prepare derives it from destination and isExit.
void AnimatorStateTransition::RegisterType(TypeRegistry& registry) {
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
}

void AnimatorControllerState::RegisterType(TypeRegistry& registry) {
    registry.Register<AnimatorControllerState>("AnimatorControllerState")
        .Field("name", &AnimatorControllerState::name)
        .Field("tag", &AnimatorControllerState::tag)
        .Field("motion", &AnimatorControllerState::motion)
        .Field("speed", &AnimatorControllerState::speed)
        .Field("speedParameter", &AnimatorControllerState::speedParameter)
        .Field("wrapMode", &AnimatorControllerState::wrapMode)
        .Field("transitions", &AnimatorControllerState::transitions)
        .Field("behaviours", &AnimatorControllerState::behaviours);
}

void AnimatorControllerLayer::RegisterType(TypeRegistry& registry) {
    registry.Register<AnimatorControllerLayer>("AnimatorControllerLayer")
        .Field("name", &AnimatorControllerLayer::name)
        .Field("weight", &AnimatorControllerLayer::weight)
        .Field("blendingMode", &AnimatorControllerLayer::blendingMode)
        .Field("iKPass", &AnimatorControllerLayer::iKPass)
        .Field("defaultState", &AnimatorControllerLayer::defaultState)
        .Field("states", &AnimatorControllerLayer::states)
        .Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions)
        .Field("behaviours", &AnimatorControllerLayer::behaviours);
}

// The AfterLoad hook runs Prepare once the fields are filled; it needs the complete layers, since
// a transition may name a state listed after its own.
void AnimatorController::RegisterType(TypeRegistry& registry) {
    registry.Register<AnimatorController, Object>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers)
        .AfterLoad(&AnimatorController::Prepare);
}

}  // namespace engine
