#pragma once

#include "game/characters/creature/PlayerDespawnController.h"

namespace engine {
class TypeRegistry;
}

// The creature's jump back into Rir's head in the credits: the game's despawn jump as it is.
class EndScenePlayerDespawnController : public PlayerDespawnController {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
