#pragma once

#include "game/level/mechanisms/DoorAnimationHandler.h"

namespace engine {
class TypeRegistry;
}

// The credits door's opening clip: the level door's handler, listening to the credits door.
class EndSceneDoorAnimationHandler : public DoorAnimationHandler {
public:
    void Start() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
