#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Logger.h"

namespace engine {

namespace {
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
        layer.defaultStateIndex = layer.states.empty() ? -1 : 0;
        if (!layer.defaultState.empty()) {
            int found = FindState(layer, layer.defaultState);
            if (found < 0)
                Logger::Error("Controller '" + name + "': layer '" + layer.name + "' has no default state '" +
                              layer.defaultState + "'.");
            else
                layer.defaultStateIndex = found;
        }
        auto link = [&](AnimatorStateTransition& t, const std::string& from) {
            t.destinationIndex = t.isExit ? layer.defaultStateIndex : FindState(layer, t.destination);
            if (t.destinationIndex < 0 && !t.isExit)
                Logger::Error("Controller '" + name + "': a transition from '" + from + "' in layer '" + layer.name +
                              "' goes to a state '" + t.destination + "' that does not exist; it is never taken.");
        };
        for (auto& s : layer.states) {
            s.nameHash = Animator::StringToHash(s.name);
            s.fullPathHash = Animator::StringToHash(layer.name + "." + s.name);
            s.tagHash = Animator::StringToHash(s.tag);
            for (auto& t : s.transitions) link(t, s.name);
        }
        for (auto& t : layer.anyStateTransitions) link(t, "Any State");
    }
    ++version_;
}

}  // namespace engine
