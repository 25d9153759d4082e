#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/materials/Material.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class ControllerHandler;
class EntityMovement;
class PlayerGravityHandler;
class PlayerRaycastMovement;

// The creature's pick-up and placement. Empty-handed it lights up the usable object a tap or the action button
// would take (red for a plank a walker stands on) and picks it up; carrying, it works out every frame where the
// object would go (always onto the creature's own cell, a plank reaching three cells ahead), shows a ghost of
// that footprint coloured by the placement test, and on an accepted drop slides the object onto its cells, snaps
// it to the grid and lifts the creature on top of it.
//
// Usable objects are tagged "UsableObject" and told apart by name: "Plank" (a four-cell bridge, carried as
// PickedUpFish), "Glove", and anything else (blocks, fruit, pillows: PickedUpApple).
class PlayerInteraction : public Script {
public:
    // The tolerance of the walker-on-cell test: a walker between two cells stands on both.
    static constexpr float ENTITYOFFSET = 0.05f;
    static constexpr int CARRIED_LAYER = 11;
    static constexpr int WALL_LAYER = 19;
    static constexpr const char* CARRY_BONE_PATH = "/Player/KatSubRirAnimation11/Dummy002";

    // One hit of the ray below the creature's cell, kept from one frame to the next (the floor height of a
    // frame comes from the previous frame's test), so it holds no collider.
    struct FloorHit {
        engine::Vector3 point;
        std::string tag;
    };

    int blockingMask = 0;
    int placementMask = 0;
    engine::Ref<engine::GameObject> ghostPrefab;
    float pickRange = 4.0f;
    // 0 shows an accepted place, 1 a refused one.
    std::vector<engine::Ref<engine::Material>> materials;
    engine::Ref<engine::GameObject> objectInFront;
    engine::Ref<engine::GameObject> objectTargeted;
    engine::Ref<engine::GameObject> objectHighlighted;
    float lightStrength = 1.0f;
    engine::Ref<engine::AudioClip> fishSound;
    engine::Ref<engine::AudioClip> fruitSound;
    engine::Ref<engine::AudioClip> fishPlaceSound;
    engine::Ref<engine::AudioClip> fruitPlaceSound;
    std::vector<engine::Color> originalColors;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    // The carried plank's side walls: pair 1 in slots 0 and 1, pair 2 in slots 2 and 3.
    std::array<engine::Ref<engine::BoxCollider>, 4> wallColliders;
    bool needsWalls1 = false;
    bool needsWalls2 = false;
    bool inPortal = false;
    std::optional<engine::Vector3> finalPosition;
    engine::Vector3 dropFinalPosition;
    engine::Vector3 snappedRotationVector;
    engine::Vector3 objectDiagonal;
    int objectWidthCells = 0;
    int objectHeightCells = 0;
    int cellSpan = 1;
    engine::Vector3 playerSnappedVector;
    int objectOriginalLayer = 0;
    bool canPlaceObject = false;
    // Cleared in every physics step while empty-handed and never set; the cursor reads it.
    bool mousePlacedOK = false;
    engine::Ref<engine::GameObject> ghost;
    bool normalGravity = true;
    engine::Ref<engine::Transform> appleDummy;
    std::vector<FloorHit> objectsHit;
    // The sleepwalker, then every dog, then every walking alarm clock.
    std::vector<engine::Ref<engine::Transform>> entities;
    float floorYPosition = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> collectableObjects;
    bool objectBlocked = false;
    // The manhole the last placed plank switched off.
    engine::Ref<engine::GameObject> disabledManHole;
    bool debug = false;
    engine::Ref<EntityMovement> sleepwalkerEntity;

    // PlayerState's interacting state differs from its previous value: true for one physics step after a change.
    static bool StateChanged();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override { HandleStates(); }
    void OnTriggerEnter(engine::Collider* other) override { TriggerContact(other, true); }
    void OnTriggerStay(engine::Collider* other) override { TriggerContact(other, true); }
    void OnTriggerExit(engine::Collider* other) override { TriggerContact(other, false); }

    // The per-frame step, run by the movement right after its input step while the game is not paused: the
    // gravity flag, the action input (pick-up, or the placement preview and the drop), the highlight.
    void HandleObjectInteraction();
    // The physics step: the pick-up's second half, carrying and the drop.
    void HandleStates();
    // Whether a ray from the camera through the screen point meets a collider tagged "UsableObject".
    bool IsPointOverObject(const engine::Vector3& screenPoint);

    // The cells a plank covers, from its pose and scale (also stores its cell counts).
    std::vector<engine::Vector3> GetPlankCells(engine::GameObject* plank);
    // The drop input: the action button, or a tap released on the creature or on one of the target cells.
    bool CanDropObject();
    // A tap on one of the carried object's target cells.
    bool InObjectZone();
    // The placement test for the carried object at finalPosition; its verdict is canPlaceObject.
    void CheckForObstructions();

private:
    void HandleActionInput();
    bool PickUpRequested() const;
    void TryPickUp();
    void FindObject();
    engine::GameObject* ObjectUnderPointer(const std::string& tag) const;
    bool StandingOnFloor(const engine::GameObject* object) const;
    void PickUp();
    void Carry();
    void Highlight();
    void HighlightTarget();
    void ClearHighlight();
    bool WalkerOnCell(float cellX, float cellZ, float floorY, engine::Vector3* walker = nullptr) const;

    void PlacementPreview();
    void ComputeFootprint();
    std::optional<float> FloorHeight() const;
    void ComputeFinalPosition();
    void DrawGhost();
    void DestroyGhost();
    // False when the drop stops before its bookkeeping (no floor under the creature).
    bool Drop();
    void Place();
    void SwitchOffManHoleUnder(engine::GameObject* plank);
    void SwitchManHole(engine::GameObject* manHole, bool enabled);

    void TriggerContact(engine::Collider* other, bool inside);
    void PlaySound(engine::AudioClip* clip);
    void WarnOnce(const std::string& message);

    // Which manhole each placed plank switched off, so lifting that plank (and only that plank) opens it again.
    struct CoveredManHole {
        engine::Ref<engine::GameObject> plank;
        engine::Ref<engine::GameObject> manHole;
    };
    std::vector<CoveredManHole> coveredManHoles;
    std::vector<std::string> warned;

    engine::Ref<PlayerGravityHandler> playerGravity;
    engine::Ref<PlayerRaycastMovement> playerMovement;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<ControllerHandler> controllerHandler;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
