#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class Tutorial;

// On a usable object: queues a tutorial when the object is lifted and another when it is put back at its height.
class TutorialLiftStateChanger : public Script {
public:
    bool destroyOnLift = false;
    bool destroyOnPlace = true;
    engine::Ref<engine::GameObject> onLiftSpawnTutorial;
    engine::Ref<engine::GameObject> onPlaceSpawnTutorial;
    engine::Ref<engine::GameObject> onLiftKillTutorial;
    engine::Ref<engine::GameObject> onPlaceKillTutorial;
    bool killLiftTutorialOnPlace = false;

    engine::Ref<Tutorial> liftTutorial;
    engine::Ref<Tutorial> placeTutorial;
    engine::Ref<Tutorial> liftKillTutorial;
    float originalHeight = 0.0f;
    bool hasBeenLifted = false;

    void Start() override;
    void Update() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
