#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Identifiable {

// One baked transition of an animator's state machine: the transition's name hash and its length as a fraction
// of its source state's length. Baked outside the game and set in scene data.
struct AnimatorTransition {
    int transitionID = 0;
    float transitionNormalizedDuration = 0.0f;

    // Both fields equal (the float compared exactly).
    bool operator==(const AnimatorTransition& other) const = default;

    static void RegisterType(engine::TypeRegistry& registry);
};

// The baked transitions of one layer.
struct AnimatorTransitionCollection {
    std::vector<AnimatorTransition> transitions;

    const AnimatorTransition& Item(int index) const { return transitions[static_cast<size_t>(index)]; }
    int Length() const { return static_cast<int>(transitions.size()); }

    // The same length and every pair equal.
    bool operator==(const AnimatorTransitionCollection& other) const = default;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Identifiable
