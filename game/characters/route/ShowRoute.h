#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class EntityMovement;

// The route scout: a second walker that is put on the sleepwalker with a copy of his walker state every few
// seconds, runs ahead of him under the same rules and leaves fading trail marks on the floor behind it.
class ShowRoute : public Script {
public:
    // The layers a trail mark's floor ray meets: all but Ignore Raycast (2), Carried (11), Mechanism Trigger (12)
    // and 25 to 30.
    static constexpr int TRAIL_LAYER_MASK = static_cast<int>(0x81ffe7fbu);

    float resetTime = 2.0f;
    float trailNodeFrequency = 0.5f;
    engine::Ref<engine::GameObject> trailNode;
    float previousPlacement = 0.0f;
    // Times since the level was loaded.
    float previousUpdate = 0.0f;
    engine::Ref<engine::Transform> sleepWalkerTransform;
    engine::Ref<EntityMovement> entityMovement;
    engine::Ref<EntityMovement> sleepWalkerEntityMovement;

    bool GameStarted() const { return gameStarted; }
    // Also sets the scout's walker walking.
    void SetGameStarted(bool value);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    void PlaceTrailNode();
    void DeathCheck();
    void ResetScout();

    bool gameStarted = false;
    // The scout said the way leads to disaster; only then does it take that back.
    bool reportedDanger = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
