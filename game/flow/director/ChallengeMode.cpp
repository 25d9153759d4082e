/*
 * Switches its own object on or off at Awake by comparing the configured difficulty with the
 * director's hard flag. Nothing here repeats the check later.
 */
#include "game/flow/director/ChallengeMode.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/SceneManager.h"

bool ChallengeMode::CheckEnabled() const {
    switch (enabledInMode) {
        case Difficulty::Normal: return !SceneManager::IsHard();
        case Difficulty::Hard: return SceneManager::IsHard();
        // Any shares the default branch, so a number outside the enum also keeps the object
        // active.
        case Difficulty::Any:
        default: return true;
    }
}

void ChallengeMode::Awake() { GetGameObject()->SetActive(CheckEnabled()); }

void ChallengeMode::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<Difficulty>("ChallengeMode.Difficulty", DIFFICULTY_NAMES);
    registry.Register<ChallengeMode, Behaviour>("ChallengeMode").Field("enabledInMode", &ChallengeMode::enabledInMode);
}
