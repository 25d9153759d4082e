#pragma once

#include "game/characters/creature/PlayerSpawnController.h"
#include "game/level/credits/EndSceneSleepwalkerState.h"

namespace engine {
class TypeRegistry;
}

// The creature's jump out of Rir's head in the credits: it does not wait for the camera, and the landing starts
// the credits state machine's pause.
class EndScenePlayerSpawnController : public PlayerSpawnController {
protected:
    bool WaitsForCamera() const override { return false; }
    void StartShortPause(float seconds) override { EndSceneSleepwalkerState::SetPause(seconds); }

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
