#pragma once

#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/characters/route/DangerChangedEventArgs.h"
#include "game/characters/route/FootprintHandling.h"
#include "game/characters/walker/EntityMovementStates.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class EntityMovement;

// The route preview on the sleepwalker: predicts his next cells by rays against the level, lays a footprint decal
// on each showing the turn he makes there, and tells listeners when the predicted way starts or stops ending in
// danger (a drop into nothing, the rails, a dog or an alarm clock he would walk into, a trampoline's jump that
// lands him hard or nowhere), with how close that danger is.
class SleepwalkerFootprints : public Script {
public:
    // Centre distance, along the grid, within which a walking hazard's body (a dog's, an alarm clock's) and his
    // touch.
    static constexpr float HAZARD_MEETING_DISTANCE = 0.8f;
    // Forward, right, back, left: a print's turn is the difference of two indices.
    static const std::array<engine::Vector3, 4> DIRECTIONS;

    engine::EventHandler<DangerChangedEventArgs> DangerChanged;

    int interactMask = 0;
    int floorMask = 0;
    engine::Ref<engine::GameObject> footprintPrefab;
    int numberOfFootPrints = 5;
    float printDelay = 1.0f;
    engine::Vector3 floorOffset{0.0f, 0.15f, 0.0f};
    engine::Vector3 stairOffset{0.0f, 0.4f, 0.0f};
    // The offset on a trampoline's cell: over its mat.
    engine::Vector3 trampolineOffset{0.0f, 0.32f, 0.0f};
    float presentationDelay = 0.4f;
    engine::Vector3 skyRayOffset{0.0f, 2.0f, 0.0f};
    engine::Vector3 interactRayOffset{0.0f, 0.03f, 0.0f};
    // Index 0 nearest to the sleepwalker.
    std::vector<engine::Ref<FootprintHandling>> footprints;
    engine::Ref<EntityMovement> entityMovement;
    float nextUpdate = 0.0f;
    engine::Vector3 flatLastPosition;
    float presentationStart = 0.0f;
    bool isPresenting = false;
    bool footPrintsEnabled = true;
    // Origins of the forward rays in the walking frame: low in the middle and at both edges of the cell, then
    // at probe height.
    std::array<engine::Vector3, 4> wallRaycastOffsets{};

    bool InDanger() const { return inDanger; }
    // A change raises DangerChanged: (true, Progress) on entering danger, (false, 1) on leaving it.
    void SetInDanger(bool value);
    float Progress = 0.0f;

    // Reveals the prints one by one from the nearest, as after a start.
    void PresentFootprints();
    void DisableFootprints();

    // The turn from `oldDirection` to `newDirection` as a print's picture.
    static FootprintHandling::FootprintDirection GetRotation(const engine::Vector3& oldDirection,
                                                             const engine::Vector3& newDirection);
    // The direction he leaves the cell at `p` by when he arrives going `d`, turning clockwise at what blocks him;
    // zero when every side is blocked.
    engine::Vector3 WallCheck(const engine::Vector3& p, engine::Vector3 d) const;
    // One prediction, as each frame's update runs it when due.
    void UpdatePrediction();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The cells a walking hazard walks next, the one it is leaving first.
    struct HazardPath {
        std::vector<engine::Vector3> cells;
        float along = 0.0f;  // how far it has come from the first cell
        bool falls = false;  // the last cell has no floor: it drops there and is gone
    };
    HazardPath WalkingHazardPath(const EntityMovement& hazard, int cells) const;
    // The index of the route's cell he walks from into a walking hazard, or -1 when he meets none; route[0] is his
    // own cell, route[k + 1] the cell of print k. `flights` holds each k from which he jumps off a trampoline to
    // route[k + 1]: in the air, out of every walker's reach.
    int HazardMeeting(const std::vector<engine::Vector3>& route, const std::vector<int>& flights, float alpha) const;
    bool CastForwardRay(const engine::Vector3& p, const engine::Vector3& d, engine::RaycastHit& hit) const;
    bool PortalCheck(engine::Vector3& p, engine::Vector3& d) const;
    bool SetPrints(engine::Vector3& p, int index, const engine::Vector3& newDirection,
                   const engine::Vector3& oldDirection, const engine::Quaternion& extraRotation,
                   const engine::Vector3& offset);
    bool IsPrintAt(const engine::Vector3& q, int index) const;
    FootprintHandling* Print(int index) const;
    void HidePrintsFrom(int index);
    void MovementStateChanged(engine::Object* sender, const EntityMovementStates::StateChangedEventArgs& args);

    bool inDanger = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
