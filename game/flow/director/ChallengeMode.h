#pragma once

#include "engine/core/Behaviour.h"
#include "engine/registry/EnumNames.h"

namespace engine {
class TypeRegistry;
}

// Keeps its object only in the levels of one kind of world (content for HARD or for normal play).
class ChallengeMode : public engine::Behaviour {
public:
    enum class Difficulty : int { Any = 0, Normal = 1, Hard = 2 };
    static constexpr engine::EnumName<Difficulty> DIFFICULTY_NAMES[] = {
        {Difficulty::Any, "Any"}, {Difficulty::Normal, "Normal"}, {Difficulty::Hard, "Hard"}};

    Difficulty enabledInMode = Difficulty::Any;

    bool CheckEnabled() const;

    void Awake() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
