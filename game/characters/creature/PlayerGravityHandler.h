#pragma once

#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "game/characters/walker/GravityVolumes.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class CameraScript;
class PlayerRaycastMovement;

// The creature's own gravity: applied as an acceleration every physics step and turned while the creature
// crosses stairs and slopes, so that it walks up a slope, or up stairs onto a wall, as on flat ground. It also
// holds the creature still where it stands on a slope or stair.
class PlayerGravityHandler : public Script {
public:
    float gravityFactor = 1.0f;
    float entityHeight = 0.5f;
    engine::Ref<CameraScript> cameraScript;
    engine::Vector3 gravityDirection{0, -1, 0};
    engine::Vector3 gravity;
    float gravityMagnitude = 0.0f;
    std::shared_ptr<StairsInformation> stairs;
    std::vector<std::shared_ptr<SlopeInformation>> slopes;
    engine::Ref<PlayerRaycastMovement> playerMovement;
    bool isStarted = false;
    engine::RigidbodyConstraints defaultConstraints = engine::RigidbodyConstraints::None;

    bool InGravityChanger() const { return stairs != nullptr || !slopes.empty(); }
    bool OnSlope() const { return !slopes.empty(); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    bool IgnoresTriggers() const;
    void SetSlopeGravity(const SlopeInformation& slope, float t);
    void SetStairsGravity(const StairsInformation& info, float t);
    void SetDirection(const engine::Vector3& direction);
    void SetUnlocked(bool unlocked);
    void UpdateGroundState();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
