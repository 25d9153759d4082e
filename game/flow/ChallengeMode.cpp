/*
 * Switches its own object on or off at Awake, comparing the configured difficulty with the scene
 * manager's hard flag.
 */
#include "game/flow/ChallengeMode.h"

#include "engine/core/GameObject.h"
#include "game/flow/SceneManager.h"

bool ChallengeMode::CheckEnabled() const {
    switch (enabledInMode) {
        case Difficulty::Normal:
            return !SceneManager::IsHard();
        case Difficulty::Hard:
            return SceneManager::IsHard();
        case Difficulty::Any:
        // A value outside the enumeration counts as Any.
        default:
            return true;
    }
}

void ChallengeMode::Awake() { GetGameObject()->SetActive(CheckEnabled()); }
