#pragma once

#include "engine/core/Behaviour.h"

// Keeps its object only in the levels of one kind of world (content for HARD or for normal play).
class ChallengeMode : public engine::Behaviour {
public:
    enum class Difficulty : int { Any = 0, Normal = 1, Hard = 2 };

    Difficulty enabledInMode = Difficulty::Any;

    bool CheckEnabled() const;

    void Awake() override;
};
