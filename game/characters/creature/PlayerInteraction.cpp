/*
 * Lets the creature light up, pick up, carry and set down objects on the level's grid.
 * HandleObjectInteraction reads the input, previews the placement and starts changes by setting
 * the interacting state; HandleStates then carries them out in the physics step, from PickingUp
 * through one of the two carrying states to Dropping and back to Idle. objectInFront is the object
 * being taken or carried, and it must be null when there is none. The preview leaves
 * finalPosition, canPlaceObject, the floor hits and the wall flags behind for Drop and Place, so
 * it has to run before a drop is started.
 */
#include "game/characters/creature/PlayerInteraction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Logger.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/creature/PlayerGravityHandler.h"
#include "game/characters/creature/PlayerRaycastMovement.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Extensions.h"
#include "game/common/Grid.h"
#include "game/common/Log.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/Level.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/WorldState.h"
#include "game/level/effects/BlobShadowCaster.h"
#include "game/level/hazards/ManHoleAnimationHandler.h"
#include "game/level/scenery/ObjectSpawner.h"
#include "game/ui/input/ControllerHandler.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using BodyState = PlayerState::State;
using Interacting = PlayerState::InteractingState;

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr float INFINITE_RAY = std::numeric_limits<float>::infinity();
constexpr float FLOOR_RAY_LENGTH = 2.0f;
// Carry closes a fifth of the remaining way per call, so the object swings in softly: after five
// calls about a third of the way is left (0.8 to the fifth is 0.33).
constexpr float CARRY_SHARE = 0.2f;
constexpr float CARRY_AHEAD = 0.45f;
// Each call of Drop leaves about 65 % of the way. From one unit off, some eleven calls bring the
// object below PLACED_DISTANCE (0.65 to the eleventh is 0.009). The slide only nears its goal, so
// it needs that threshold to end.
constexpr float SLIDE_SHARE = 0.35f;
constexpr float PLACED_DISTANCE = 0.01f;
constexpr float PLANK_ENDS_TOLERANCE = 0.1f;
constexpr int MOVEMENT_PLANE_MASK = 1 << PlayerRaycastMovement::MOVEMENT_PLANE_LAYER;

// Kinds are told apart by the exact object name. A plank with another name would be handled as a
// one-cell object, without walls or manhole covering. Null counts as neither kind.
bool IsPlank(const engine::GameObject* o) { return o && o->name == "Plank"; }
bool IsGlove(const engine::GameObject* o) { return o && o->name == "Glove"; }

// (sin a, 0, cos a) for the yaw rounded to a multiple of 90 degrees, in single precision as the cells are worked
// out with it: a component that should be 0 can be a tiny number of either sign.
Vector3 SnappedFacing(float yawDegrees) {
    // Yaw 100 is 1.11 quarter turns, rounds to 1 and so gives 90 degrees, about (1, 0, 0).
    const float a = Mathf::Round(yawDegrees / 90.0f) * 90.0f * DEGREES_TO_RADIANS;
    return {std::sin(a), 0.0f, std::cos(a)};
}

float Fraction(float v) { return v - std::floor(v); }

std::string BoolText(bool v) { return v ? "True" : "False"; }

std::string VectorText(const Vector3& v) {
    char text[96];
    // snprintf cuts the text off at the buffer's size, so huge coordinates shorten the message
    // instead of overrunning it.
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return text;
}

std::string BodyStateName(BodyState s) {
    // Without a default branch a compiler can point out a state added to the enum but not here.
    // The empty text is for values outside the list.
    switch (s) {
        case BodyState::Idle: return "Idle";
        case BodyState::LongIdle: return "LongIdle";
        case BodyState::Spawning: return "Spawning";
        case BodyState::Despawning: return "Despawning";
        case BodyState::Landing: return "Landing";
        case BodyState::Walking: return "Walking";
        case BodyState::FallingLong: return "FallingLong";
        case BodyState::FallingShort: return "FallingShort";
    }
    return "";
}

std::string GroundStateName(GroundState s) {
    switch (s) {
        case GroundState::Stairs: return "Stairs";
        case GroundState::Slope: return "Slope";
        case GroundState::Floor: return "Floor";
    }
    return "";
}

bool OneOf(const std::string& value, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* s) { return value == s; });
}

// What a plank's middle may not lie on, and (with manholes) what a one-cell object may not stand on.
bool IsObstacle(const engine::GameObject* o, bool manHoleCounts) {
    if (o->name == "Door") return true;
    if (manHoleCounts && o->tag == "ManHole") return true;
    return OneOf(o->tag, {"UsableObject", "SolidObject", "Sleepwalker", "Dog", "Slope", "Stairs", "Rails", "Whale",
                          "WheelClock", "DogDoor"});
}

void SetOwnColliders(engine::Transform* child, bool enabled) {
    // Null is accepted so that SetChildColliders can pass on the result of Find unchecked.
    if (!child) return;
    for (engine::Collider* c : child->GetGameObject()->GetComponents<engine::Collider>()) c->SetEnabled(enabled);
}

void SetChildColliders(engine::GameObject* object, const char* childName, bool enabled) {
    SetOwnColliders(object->GetTransform()->Find(childName), enabled);
}

void SetBoxCollider(engine::Transform* t, bool enabled) {
    if (!t) return;
    if (auto* box = t->GetGameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(enabled);
}

// A walker stands on a cell when either whole coordinate next to its position (within ENTITYOFFSET) is the cell's:
// between two cells it stands on both.
bool StandsOn(const Vector3& p, float cellX, float cellZ) {
    // With an offset below one half, x = 2.5 gives floor 2 and ceil 3, so cells 2 and 3 both
    // count, while x = 2 gives 2 both times. The comparison is exact, so the cell must be passed
    // in whole coordinates.
    constexpr float e = PlayerInteraction::ENTITYOFFSET;
    return (cellX == std::floor(p.x + e) || cellX == std::ceil(p.x - e)) &&
           (cellZ == std::floor(p.z + e) || cellZ == std::ceil(p.z - e));
}

void SetShadow(engine::GameObject* object, bool enabled) {
    if (auto* caster = object->GetComponentInChildren<BlobShadowCaster>()) caster->SetShadowEnabled(enabled);
}

}  // namespace

bool PlayerInteraction::StateChanged() {
    // Drop uses this to tell its first step from the later ones, which works because HandleStates
    // sets the same state once more at the end of a step.
    return PlayerState::CurrentInteractingState() != PlayerState::PreviousInteractingState();
}

void PlayerInteraction::Awake() {
    // The setting belongs to the physics engine and not to this object, so whatever TriggerContact
    // set earlier has to be put back to colliding here.
    engine::Physics::IgnoreLayerCollision(WALL_LAYER, CARRIED_LAYER, false);
    mainCamera = engine::Camera::Main();
    playerGravity = GameObject()->GetComponent<PlayerGravityHandler>();
    playerMovement = GameObject()->GetComponent<PlayerRaycastMovement>();
    if (engine::GameObject* bone = engine::GameObject::Find(CARRY_BONE_PATH)) appleDummy = bone->GetTransform();
    // These are the walkers whose cells block lifting a plank and placing an object. They are
    // looked up once, here, and later read by position, so the lists of cells need no upkeep when
    // they move.
    entities.clear();
    engine::GameObject* sleepwalker = engine::GameObject::Find("Sleepwalker");
    if (sleepwalker) entities.push_back(sleepwalker->GetTransform());
    for (engine::GameObject* dog : engine::GameObject::FindGameObjectsWithTag("Dog"))
        entities.push_back(dog->GetTransform());
    for (engine::GameObject* clock : engine::GameObject::FindGameObjectsWithTag("WheelClock"))
        entities.push_back(clock->GetTransform());
    if (sleepwalker) sleepwalkerEntity = sleepwalker->GetComponentInChildren<EntityMovement>();
}

void PlayerInteraction::Start() {
    finalPosition.reset();
    // The state lives in PlayerState and not in this object, so it has to be put to Idle
    // explicitly.
    PlayerState::SetState(Interacting::Idle);
    collectableObjects.clear();
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("UsableObject"))
        collectableObjects.push_back(o);
    controllerHandler = ControllerHandler::Instance();
}

// ---- Per frame ----

void PlayerInteraction::HandleObjectInteraction() {
    const Vector3 down = playerGravity ? playerGravity->gravityDirection.Normalized() : Vector3(0, -1, 0);
    // The comparison is exact on purpose of its use: any tilt, such as in the middle of a slope's
    // blend, turns off both the ghost and the drop, since the placement works with level cells.
    normalGravity = down.x == 0.0f && down.y == -1.0f && down.z == 0.0f;
    // Input comes before the highlight, so a pick-up takes the object lit in an earlier frame. If
    // it succeeds, the state is no longer Idle and the highlight just cleared is not lit again.
    HandleActionInput();
    if (PlayerState::CurrentInteractingState() == Interacting::Idle) Highlight();
}

void PlayerInteraction::HandleActionInput() {
    const BodyState body = PlayerState::CurrentState();
    if (body == BodyState::Spawning || body == BodyState::Despawning || body == BodyState::FallingLong) return;
    const Interacting state = PlayerState::CurrentInteractingState();
    if (PlayerStateUtility::IsPickedUp(state)) {
        // Must run before the test below, which reads the canPlaceObject it works out for the
        // current position.
        PlacementPreview();
        if (CanDropObject() && canPlaceObject && normalGravity && !inPortal) {
            // Only the state changes here. The object is moved by Drop, in the physics step.
            PlayerState::SetState(Interacting::Dropping);
            PlaySound(IsPlank(objectInFront) ? fishPlaceSound.Get() : fruitPlaceSound.Get());
        }
    } else if (state == Interacting::Idle && PickUpRequested()) {
        TryPickUp();
    }
}

bool PlayerInteraction::PickUpRequested() const {
    // With touch and no controller the movement code decides whether a tap means interacting; in
    // the other cases the Interact flag does.
    if (ControllerHandler::ControlMode != ControllerHandler::ControlType::Touch ||
        ControllerHandler::ControllerEnabled())
        return ControllerHandler::Interact;
    return playerMovement && playerMovement->GetInputState() == InputState::Interact;
}

void PlayerInteraction::TryPickUp() {
    if (debug) Log::Debug("Checking for objects under touch.");
    FindObject();
    engine::GameObject* found = objectInFront;
    if (!found) return;
    // A failed attempt forgets the object, so that nothing treats it as carried (touches on the creature, the
    // despawn's detach).
    const auto* spawner = found->GetComponentInParent<ObjectSpawner>();
    if (!StandingOnFloor(found) || (spawner && spawner->Enabled() && spawner->interpolating)) {
        objectInFront = nullptr;
        return;
    }
    if (debug) Log::Debug("Object found.");
    // HighlightTarget worked this out for the lit object, which is the one FindObject returns, so
    // the walkers are not tested again.
    if (objectBlocked) {
        if (debug) Log::Debug("Object blocked.");
        objectInFront = nullptr;
        return;
    }
    PickUp();
    if (objectInFront) {
        // Gives the object its own colours back. Highlight runs only in Idle, so otherwise the
        // object would stay tinted while it is carried.
        ClearHighlight();
        PlayerState::SetState(Interacting::PickingUp);
    }
}

void PlayerInteraction::FindObject() {
    if (ControllerHandler::ControllerEnabled()) {
        // The lit object can be null; TryPickUp then stops without a change of state.
        if (ControllerHandler::Interact) objectInFront = objectHighlighted;
        return;
    }
    // Only the lit object is taken: one merely under the pointer may be out of range or out of sight, and the
    // plank test was made for the lit one.
    engine::GameObject* under = ObjectUnderPointer("UsableObject");
    objectInFront = under && objectHighlighted && under == objectHighlighted.Get() ? under : nullptr;
}

engine::GameObject* PlayerInteraction::ObjectUnderPointer(const std::string& tag) const {
    if (!mainCamera) return nullptr;
    Vector3 pointer;
    if (ControllerHandler::ControlMode == ControllerHandler::ControlType::Mouse) {
        pointer = engine::Input::MousePosition();
    } else {
        if (engine::Input::TouchCount() == 0) return nullptr;
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        pointer = {p.x, p.y, 0.0f};
    }
    const engine::Ray ray = mainCamera->ScreenPointToRay(pointer);
    const Vector3 eye = mainCamera->GetGameObject()->GetTransform()->Position();
    engine::GameObject* nearest = nullptr;
    float nearestDistance = INFINITE_RAY;
    // The nearest hit with the tag is searched for by distance, so the order of the hits does not
    // matter. Hits with other tags are passed over, which means that an object behind scenery is
    // found too; the line of sight is tested later, in Highlight.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(ray, INFINITE_RAY, placementMask & ~(1 << WALL_LAYER))) {
        if (!hit.transform || hit.transform->GetGameObject()->tag != tag) continue;
        const float d = Vector3::Distance(eye, hit.point);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = hit.transform->GetGameObject();
        }
    }
    return nearest;
}

bool PlayerInteraction::IsPointOverObject(const Vector3& screenPoint) {
    if (!mainCamera) return false;
    // Unlike ObjectUnderPointer this leaves the wall layer in the mask, goes by the collider's own
    // object and accepts an object at any distance.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(mainCamera->ScreenPointToRay(screenPoint), INFINITE_RAY, placementMask))
        if (hit.collider && hit.collider->GetGameObject()->tag == "UsableObject") return true;
    return false;
}

bool PlayerInteraction::StandingOnFloor(const engine::GameObject* object) const {
    if (PlayerState::CurrentState() == BodyState::FallingLong) return false;
    const Vector3 down = playerGravity ? playerGravity->gravityDirection : Vector3(0, -1, 0);
    // The ray follows the creature's gravity, so on a wall it looks for ground at that wall. One
    // suitable hit within two units is enough, whatever else lies in between.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(Transform()->Position(), down, FLOOR_RAY_LENGTH, blockingMask)) {
        const engine::GameObject* o = hit.collider->GetGameObject();
        if (OneOf(o->tag, {"Floor", "SolidObject", "Stairs", "Ramp"})) return true;
        // A plank cannot be lifted from on top of a plank.
        if (o->name == "Plank" && !IsPlank(object)) return true;
    }
    return false;
}

void PlayerInteraction::PickUp() {
    // Switches off the object's shadow and colliders, then makes it a child of the creature. Place
    // undoes these steps, so a collider added to one of the two methods needs its counterpart in
    // the other.
    engine::GameObject* o = objectInFront;
    if (!o) {
        PlayerState::SetState(Interacting::Idle);
        return;
    }
    engine::Transform* t = o->GetTransform();
    SetShadow(o, false);
    if (IsPlank(o)) {
        // Children 2 to 5 are the side walls and become wallColliders 0 to 3. Place switches them
        // on in pairs, 0 with 1 and 2 with 3, so the order of the plank's children matters.
        if (t->ChildCount() >= 6) {
            for (int i = 0; i < 4; ++i) {
                wallColliders[i] = t->GetChild(2 + i)->GetGameObject()->GetComponent<engine::BoxCollider>();
                if (wallColliders[i]) wallColliders[i]->SetEnabled(false);
            }
        } else {
            // Without this the walls of the plank carried before would still be in the array, and
            // Place would switch those on.
            wallColliders = {};
            WarnOnce("The plank '" + o->name + "' has fewer than six children: it gets no side walls.");
        }
        // The plank's own IgnoreWallsTrigger is switched off below, so walls and carried objects
        // are made to collide again here instead of waiting for an exit contact.
        engine::Physics::IgnoreLayerCollision(WALL_LAYER, CARRIED_LAYER, false);
        if (t->ChildCount() > 0) SetOwnColliders(t->GetChild(0), false);
        SetChildColliders(o, "Elevation", false);
        SetChildColliders(o, "Model", false);
        SetChildColliders(o, "IgnoreWallsTrigger", false);
        PlaySound(fishSound);
        // Only the manhole this plank covered opens again; another plank may still cover another one.
        for (auto it = coveredManHoles.begin(); it != coveredManHoles.end(); ++it) {
            if (it->plank.Get() != o) continue;
            SwitchManHole(it->manHole, true);
            if (disabledManHole == it->manHole) disabledManHole = nullptr;
            coveredManHoles.erase(it);
            break;
        }
    } else {
        PlaySound(fruitSound);
        const SceneManager* director = SceneManager::Existing();
        const Level* level = director ? director->CurrentLevel() : nullptr;
        if (level && level->IsLevel(0, 7)) AchievementUnlocker::UpdateConservingYourResourcesApple(o);
    }
    // A glove has a second box on child 1, which must go off and on together with the main one.
    if (IsGlove(o) && t->ChildCount() > 1) SetBoxCollider(t->GetChild(1), false);
    SetBoxCollider(t, false);
    // The creature moves what it carries: a plank taken before it came to rest (a body beside the creature stays
    // awake) would fall out of the carry and never finish its slide.
    if (auto* body = o->GetComponent<engine::Rigidbody>(); body && !body->IsKinematic()) body->SetIsKinematic(true);
    // Place puts this layer back. While the object is carried, CARRIED_LAYER is what
    // TriggerContact's wall rule applies to.
    objectOriginalLayer = o->Layer();
    o->SetLayer(CARRIED_LAYER);
    // The object keeps its place in the world, so Carry can ease it from where it lay to the carry
    // point.
    t->SetParent(Transform(), true);
    t->SetRotation(Quaternion::LookRotation(Transform()->Forward()));
}

// ---- Highlight ----

void PlayerInteraction::Highlight() {
    const Vector3 self = Transform()->Position();
    engine::GameObject* candidate = nullptr;
    if (ControllerHandler::ControllerEnabled()) {
        // Undoes the tilt that slopes and stairs add, so that x and z below measure distance along
        // the ground the creature stands on.
        const Quaternion back =
            Quaternion::Inverse(playerMovement ? playerMovement->AddedRotation : Quaternion::Identity());
        int bestCells = std::numeric_limits<int>::max();
        float bestDot = -std::numeric_limits<float>::infinity();
        for (const auto& ref : collectableObjects) {
            engine::GameObject* o = ref;
            if (!o) continue;
            const Vector3 position = o->GetTransform()->Position();
            const Vector3 v = back * (self - position);
            if (v.Magnitude() > pickRange) continue;
            // Distance counts in whole cells, at least one, so that small differences do not
            // decide. Objects 0.4 and 1.3 away both count as one cell, and the one the creature
            // faces more directly wins; an object two cells away loses to both.
            const int cells = std::max(1, Mathf::RoundToInt(Vector3(v.x, 0.0f, v.z).Magnitude()));
            const float dot = Vector3::Dot(Transform()->Forward(), (position - self).Normalized());
            if (cells < bestCells || (cells == bestCells && dot > bestDot)) {
                bestCells = cells;
                bestDot = dot;
                candidate = o;
            }
        }
    } else {
        candidate = ObjectUnderPointer("UsableObject");
    }
    if (!candidate) {
        ClearHighlight();
        return;
    }
    const Vector3 toCandidate = candidate->GetTransform()->Position() - self;
    const float distance = toCandidate.Magnitude();
    if (distance > pickRange) return;
    engine::RaycastHit hit;
    // The ray ends at the candidate. A first hit on something else hides it, but another usable
    // object in between does not count as cover.
    if (engine::Physics::Raycast(self, toCandidate, hit, distance, blockingMask) &&
        hit.collider->GetGameObject()->tag != "UsableObject")
        return;
    objectTargeted = candidate;
    // Clearing has to come first, even for the same object. This runs again and again while the
    // object is lit, and the tint would otherwise be added on top of itself and the tinted colour
    // be stored as the original.
    ClearHighlight();
    HighlightTarget();
}

bool PlayerInteraction::WalkerOnCell(float cellX, float cellZ, float floorY, Vector3* walker) const {
    // Stops at the first walker found. The out parameter is written only when the result is true
    // and may be null if the caller needs no position.
    for (const auto& ref : entities) {
        const engine::Transform* e = ref;
        // A walker below the floor (a clock fallen through the gap the plank is to cross) stands on no cell.
        if (!e || e->Position().y < floorY) continue;
        if (StandsOn(e->Position(), cellX, cellZ)) {
            if (walker) *walker = e->Position();
            return true;
        }
    }
    return false;
}

void PlayerInteraction::HighlightTarget() {
    const BodyState body = PlayerState::CurrentState();
    if (body == BodyState::Spawning || body == BodyState::Despawning) return;
    if (WorldState::CurrentState == WorldState::State::Outro || WorldState::CurrentState == WorldState::State::YouWin)
        return;
    engine::GameObject* target = objectTargeted;
    if (!target) return;
    // A blocked object is lit as well, so that the player sees the refusal; objectBlocked is what
    // makes TryPickUp turn it down.
    objectHighlighted = target;
    objectBlocked = false;
    if (IsPlank(target)) {
        const float plankY = target->GetTransform()->Position().y;
        // A plank cannot be lifted while a walker stands on one of its cells. Other objects skip
        // this test.
        for (const Vector3& cell : GetPlankCells(target)) {
            for (const auto& ref : entities) {
                const engine::Transform* e = ref;
                // A walker below the plank (on a lower floor) does not stand on it; the others are still looked at.
                if (!e || e->Position().y < plankY) continue;
                if (StandsOn(e->Position(), cell.x, cell.z)) {
                    objectBlocked = true;
                    break;
                }
            }
            if (objectBlocked) break;
        }
    }
    // A blocked object gets red only. With a strength of 0.2 a grey of 0.5 becomes 0.7, 0.5, 0.5
    // when blocked and 0.7 in all three channels when free.
    const float g = objectBlocked ? 0.0f : lightStrength;
    const engine::Color tint(lightStrength, g, g, 1.0f);
    for (engine::Renderer* r : target->GetComponentsInChildren<engine::Renderer>()) {
        const engine::Transform* parent = r->GetGameObject()->GetTransform()->Parent();
        if (parent && parent->GetGameObject()->name == "Shadow") continue;
        renderers.push_back(r);
        for (engine::Material* m : r->GetMaterials()) {
            // Colours go into one flat list, material after material, in the order of the
            // renderers. ClearHighlight walks both lists in that same order, so nothing may be
            // added to one without the other.
            originalColors.push_back(m->GetColor());
            m->SetColor(m->GetColor() + tint);
        }
    }
}

void PlayerInteraction::ClearHighlight() {
    if (objectHighlighted) {
        // The index runs on across renderers because the colours form one flat list. The bound
        // keeps a renderer that has gained materials from reading past its end.
        size_t next = 0;
        for (const auto& ref : renderers) {
            engine::Renderer* r = ref;
            if (!r) continue;
            for (engine::Material* m : r->GetMaterials())
                if (next < originalColors.size()) m->SetColor(originalColors[next++]);
        }
    }
    renderers.clear();
    originalColors.clear();
    objectHighlighted = nullptr;
}

std::vector<Vector3> PlayerInteraction::GetPlankCells(engine::GameObject* plank) {
    std::vector<Vector3> cells;
    if (!plank) return cells;
    // Returns the whole x and z of the cells the plank lies on, with y left at 0. With a span of
    // 1, a plank of scale 1 by 4 at x 2, z 3.5 and yaw 0 starts at ceil(1.5) = 2 in both axes and
    // gives z 2, 3, 4, 5. At yaw 180 it starts at floor(5.5) = 5 and counts down to 2. As a side
    // effect the object's width and height in cells are overwritten.
    const engine::Transform* t = plank->GetTransform();
    const Vector3 r = SnappedFacing(t->EulerAngles().y);
    const Vector3 scale = t->LocalScale();
    const float span = static_cast<float>(cellSpan);
    objectWidthCells = Mathf::RoundToInt(scale.x / span);
    objectHeightCells = Mathf::RoundToInt(scale.z / span);
    const float w = static_cast<float>(objectWidthCells);
    const float h = static_cast<float>(objectHeightCells);
    const Vector3 p = t->Position();
    float halfX, halfZ, firstX, firstZ;
    // The tolerance takes the tiny remainder that SnappedFacing can leave for zero. Below it the
    // plank lies along z, otherwise along x with width and height changing places.
    if (std::fabs(r.x) < 0.01f) {
        halfX = w / 2.0f;
        halfZ = h / 2.0f;
        firstX = std::ceil(p.x - w / 2.0f);
        const float z = p.z - h / 2.0f * r.z;
        firstZ = r.z > 0.0f ? std::ceil(z) : std::floor(z);
    } else {
        halfX = h / 2.0f;
        halfZ = w / 2.0f;
        const float x = p.x - r.x * h / 2.0f;
        firstX = r.x > 0.0f ? std::ceil(x) : std::floor(x);
        firstZ = std::ceil(p.z - w / 2.0f);
    }
    const int countX = Mathf::RoundToInt(halfX * 2.0f);
    const int countZ = Mathf::RoundToInt(halfZ * 2.0f);
    for (int i = 0; i < countX; ++i)
        for (int j = 0; j < countZ; ++j)
            cells.emplace_back(firstX + static_cast<float>(i) * span * Mathf::Sign(r.x), 0.0f,
                               firstZ + static_cast<float>(j) * span * Mathf::Sign(r.z));
    return cells;
}

// ---- Physics step ----

void PlayerInteraction::HandleStates() {
    const BodyState body = PlayerState::CurrentState();
    if (body == BodyState::Spawning || body == BodyState::Despawning) return;
    // At most one stage is handled per step. PickingUp therefore lasts one step and only chooses
    // the carrying state by the kind of object.
    switch (PlayerState::CurrentInteractingState()) {
        case Interacting::Idle: mousePlacedOK = false; break;
        case Interacting::PickingUp:
            PlayerState::SetState(IsPlank(objectInFront) ? Interacting::PickedUpFish : Interacting::PickedUpApple);
            break;
        case Interacting::PickedUpApple:
        case Interacting::PickedUpFish: Carry(); break;
        case Interacting::Dropping:
            // Drop found no floor and has put the former state back, so the re-set below is left
            // out.
            if (!Drop()) return;
            break;
    }
    // Re-set the state so the change made in the frame shows as StateChanged for exactly this one step.
    PlayerState::SetState(PlayerState::CurrentInteractingState());
}

void PlayerInteraction::Carry() {
    engine::GameObject* o = objectInFront;
    // An object without a parent has been let go, as PlayerDespawnController does when the
    // creature leaves, and must not be pulled back to the creature.
    if (!o || !o->GetTransform()->Parent()) return;
    engine::Transform* t = o->GetTransform();
    // Without the bone the object still comes along as a child of the creature, but at the offset
    // it had when it was picked up.
    if (appleDummy) {
        const Vector3 carryPoint = appleDummy->Position() + appleDummy->Forward() * CARRY_AHEAD;
        t->SetPosition(Vector3::Slerp(t->Position(), carryPoint, CARRY_SHARE));
    } else {
        WarnOnce(std::string("Missing carry bone ") + CARRY_BONE_PATH);
    }
    // Keeps the object turned the way the creature faces. ComputeFootprint reads its direction
    // from this rotation.
    t->SetLocalRotation(Quaternion::Identity());
}

// ---- Placement ----

void PlayerInteraction::ComputeFootprint() {
    // The object is used without a test, so callers must make sure that something is carried.
    engine::GameObject* o = objectInFront;
    const engine::Transform* t = o->GetTransform();
    snappedRotationVector = SnappedFacing(t->EulerAngles().y);
    const Vector3 scale = t->LocalScale();
    objectWidthCells = Mathf::RoundToInt(scale.x / static_cast<float>(cellSpan));
    objectHeightCells = Mathf::RoundToInt(scale.z / static_cast<float>(cellSpan));
    const float w = static_cast<float>(objectWidthCells) / 2.0f;
    const float h = static_cast<float>(objectHeightCells) / 2.0f;
    // Half the size in cells along world x and z. A plank of 1 by 4 gives (0.5, 0, 2) when it
    // faces along z and (2, 0, 0.5) when it faces along x.
    objectDiagonal = std::fabs(snappedRotationVector.x) < 0.01f ? Vector3(w, 0, h) : Vector3(h, 0, w);
    playerSnappedVector = SnappedFacing(Transform()->EulerAngles().y);
}

// Takes the first hit tagged Floor and adds half a cell, which gives the height for the object's
// centre. It reads the hits that CheckForObstructions gathered last and is empty if there was no
// floor among them.
std::optional<float> PlayerInteraction::FloorHeight() const {
    for (const FloorHit& hit : objectsHit)
        if (hit.tag == "Floor") return hit.point.y + static_cast<float>(cellSpan) * 0.5f;
    return std::nullopt;
}

void PlayerInteraction::ComputeFinalPosition() {
    const std::optional<float> h = FloorHeight();
    if (!h) {
        finalPosition.reset();
        return;
    }
    const Vector3 self = Transform()->Position();
    const float span = static_cast<float>(cellSpan);
    const float cx = Mathf::Round(self.x / span);
    const float cz = Mathf::Round(self.z / span);
    // A one-cell object goes onto the creature's own cell, which is why Drop lifts the creature
    // above it.
    if (!IsPlank(objectInFront)) {
        finalPosition = Vector3(cx, *h, cz);
        return;
    }
    // An even cell count puts the centre on a cell edge, half a cell toward the facing; then one cell ahead.
    const Vector3 p = playerSnappedVector;
    // Example with a span of 1: a creature at x 2, z 3 facing +z carries a plank of 1 by 4. The
    // half size in x is 0.5, so x needs no offset; in z it is 2, so z becomes 3 + 0.5 + 1 = 4.5.
    // The plank then covers z 3 to 6, with its back end on the creature's cell.
    const float offsetX = Fraction(objectDiagonal.x) == 0.5f ? 0.0f : 0.5f * Mathf::Sign(p.x);
    const float offsetZ = Fraction(objectDiagonal.z) == 0.5f ? 0.0f : 0.5f * Mathf::Sign(p.z);
    finalPosition = Vector3(cx + offsetX + p.x, *h, cz + offsetZ + p.z);
}

void PlayerInteraction::PlacementPreview() {
    if (!objectInFront) return;
    ComputeFootprint();
    // Starts as true because CheckForObstructions only ever takes it away.
    canPlaceObject = true;
    ComputeFinalPosition();
    CheckForObstructions();
    if (normalGravity && WorldState::CurrentState != WorldState::State::YouWin) DrawGhost();
    else DestroyGhost();
}

void PlayerInteraction::CheckForObstructions() {
    engine::GameObject* o = objectInFront;
    if (!o) return;
    const bool plank = IsPlank(o);
    const BodyState body = PlayerState::CurrentState();
    const GroundState ground = playerMovement ? playerMovement->GetGroundState() : GroundState::Floor;
    // 1: no placing in a long fall, on stairs or on a slope.
    if (body == BodyState::FallingLong || ground != GroundState::Floor) {
        canPlaceObject = false;
        if (debug)
            Log::Debug("1. Can place: " + BoolText(canPlaceObject) + " PlayerState: " + BodyStateName(body) +
                       " GroundState: " + GroundStateName(ground));
        return;
    }
    const Vector3 self = Transform()->Position();
    const Vector3 cell = Grid::GetNearestWholeGridPosition(self);
    // A block, glove or pillow never goes onto a cell the sleepwalker is walking through.
    if (!plank && sleepwalkerEntity && sleepwalkerEntity->IsBlockingTile(cell)) {
        canPlaceObject = false;
        return;
    }
    // The hits are renewed before finalPosition is tested. ComputeFinalPosition needs them for the
    // floor height, so if an empty position ended the method earlier, the list would stay empty
    // and no position would ever be found. The first preview may thus refuse, and the next one has
    // its floor.
    objectsHit.clear();
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll({cell.x, self.y, cell.z}, Vector3(0, -1, 0), 1.0f, blockingMask))
        objectsHit.push_back({hit.point, hit.collider->GetGameObject()->tag});
    if (!finalPosition) {
        canPlaceObject = false;
        return;
    }
    if (objectsHit.empty()) {
        canPlaceObject = false;
        if (debug) Log::Debug("3. Can place: " + BoolText(canPlaceObject));
        return;
    }
    bool floorFound = false;
    float nearest = INFINITE_RAY;
    for (const FloorHit& hit : objectsHit) {
        // A blocked tile rules out placing even where a floor is hit too. The height is still
        // stored, so that the ghost can be drawn there in its refusing material.
        if (hit.tag == "BlockedTile") {
            floorYPosition = hit.point.y + 0.02f;
            canPlaceObject = false;
            if (debug) Log::Debug("2. Can place: " + BoolText(canPlaceObject));
            return;
        }
        if (hit.tag != "Floor") continue;
        // Of several floors the one nearest to the creature counts. Its height, raised by 0.02,
        // places the ghost just above the surface and also serves as the limit below which walkers
        // are ignored.
        const float d = Vector3::Distance(hit.point, self);
        if (d < nearest) {
            nearest = d;
            floorFound = true;
            floorYPosition = hit.point.y + 0.02f;
        }
    }
    if (!floorFound) {
        canPlaceObject = false;
        if (debug) Log::Debug("3. Can place: " + BoolText(canPlaceObject));
        return;
    }

    // The wall flags describe the current position only; left over from an earlier preview they
    // would raise walls where there is no gap.
    needsWalls1 = false;
    needsWalls2 = false;
    const float span = static_cast<float>(cellSpan);
    const Vector3 fp = *finalPosition;
    const int countX = Mathf::RoundToInt(objectDiagonal.x * 2.0f);
    const int countZ = Mathf::RoundToInt(objectDiagonal.z * 2.0f);
    // Only the facing's component along the plank's axis says which way the plank was laid; the other one is
    // rounding noise of either sign.
    const float along = std::fabs(snappedRotationVector.x) < 0.01f ? snappedRotationVector.z : snappedRotationVector.x;
    float referenceDistance = 0.0f;
    for (int i = 0; i < countX; ++i) {
        for (int j = 0; j < countZ; ++j) {
            // The centre of cell i, j, counted from the low corner. For a centre of z 4.5 and a
            // half size of 2 the first cell is 4.5 - 2 + 0.5 = 3.
            const Vector3 point(fp.x - objectDiagonal.x * span + (static_cast<float>(i) + 0.5f) * span, fp.y + span,
                                fp.z - objectDiagonal.z * span + (static_cast<float>(j) + 0.5f) * span);
            Vector3 walker;
            // The cell's whole coordinates, free of the facing's rounding noise.
            if (WalkerOnCell(Mathf::Round(point.x), Mathf::Round(point.z), floorYPosition, &walker)) {
                canPlaceObject = false;
                if (debug) {
                    const std::string rir = std::to_string(static_cast<int>(std::floor(walker.x + ENTITYOFFSET))) +
                                            "," + std::to_string(static_cast<int>(std::ceil(walker.x - ENTITYOFFSET))) +
                                            "," +
                                            std::to_string(static_cast<int>(std::floor(walker.z + ENTITYOFFSET))) +
                                            "," + std::to_string(static_cast<int>(std::ceil(walker.z - ENTITYOFFSET)));
                    Log::Debug("4. Can place: " + BoolText(canPlaceObject) + " Subbob: " + VectorText(point) +
                               " Rir: " + rir + " " + VectorText(walker));
                }
                return;
            }
            engine::RaycastHit hit;
            // Looks straight down from above the cell without a limit, so the first thing hit is
            // what the object would rest on or collide with, and no hit means a gap.
            const bool probe =
                engine::Physics::Raycast(point + Vector3(0, 2, 0), Vector3(0, -1, 0), hit, INFINITE_RAY, blockingMask);
            // Holds for planks four cells long: cells 0 and 3 are the ends that need support, 1
            // and 2 the part that may span a gap. A one-cell object has only cell 0, 0.
            const bool middle = i == 1 || i == 2 || j == 1 || j == 2;
            if (probe) {
                const engine::GameObject* below = hit.collider->GetGameObject();
                if (plank && middle) {
                    if (IsObstacle(below, false) || below->name == "Plank") {
                        if (debug) Log::Debug("5. Can place: " + BoolText(canPlaceObject));
                        canPlaceObject = false;
                    }
                } else if (plank) {
                    if (below->tag != "Floor") {
                        canPlaceObject = false;
                        if (debug)
                            Log::Debug("6. Can place: " + BoolText(canPlaceObject) + " Tag: " + below->tag +
                                       " Name: " + below->name);
                    } else if (i == 0 && j == 0) {
                        // Cell 0, 0 is visited first, so its distance is there before the far end
                        // is compared with it. Ends hit at 3.0 and 3.05 are level enough, at 3.0
                        // and 3.5 they are not.
                        referenceDistance = hit.distance;
                    } else if ((i == 3 || j == 3) &&
                               std::fabs(hit.distance - referenceDistance) > PLANK_ENDS_TOLERANCE) {
                        // Both ends must rest on floors of the same height.
                        canPlaceObject = false;
                    }
                } else if (IsObstacle(below, true)) {
                    canPlaceObject = false;
                    if (debug) Log::Debug("7. Can place: " + BoolText(canPlaceObject));
                }
            } else if (plank) {
                // Indices grow toward +x or +z whichever way the plank faces. Facing +z, a gap
                // under j = 1 asks for the first pair of walls and one under j = 2 for the second;
                // facing -z the two change places, because the back end is then at j = 3.
                if ((i == 0 && j == 0) || (i == 0 && j == 3) || (i == 3 && j == 0)) {
                    canPlaceObject = false;
                    if (debug) Log::Debug("8. Can place: " + BoolText(canPlaceObject));
                } else if (middle) {
                    // Over a gap: the walls beside this cell, counted from the plank's back end.
                    const bool second = (i == 1 || j == 1) ? along < 0.0f : along > 0.0f;
                    (second ? needsWalls2 : needsWalls1) = true;
                }
            }
        }
    }
}

bool PlayerInteraction::CanDropObject() {
    if (ControllerHandler::ControlMode != ControllerHandler::ControlType::Touch ||
        ControllerHandler::ControllerEnabled())
        return ControllerHandler::Interact;
    if (!playerMovement || playerMovement->GetInputState() != InputState::Interact) return false;
    // A tap sets the object down if it falls in the movement's own zone or on a cell that the
    // object would cover.
    return playerMovement->InInteractionZone() || InObjectZone();
}

bool PlayerInteraction::InObjectZone() {
    if (engine::Input::TouchCount() == 0 || !mainCamera || !objectInFront) return false;
    const engine::Vector2 touch = engine::Input::GetTouch(0).position;
    engine::RaycastHit hit;
    // The ray meets the movement plane alone, so scenery in front of the tapped cell does not
    // catch it.
    if (!engine::Physics::Raycast(mainCamera->ScreenPointToRay({touch.x, touch.y, 0}), hit, INFINITE_RAY,
                                  MOVEMENT_PLANE_MASK))
        return false;
    const Vector3 tapped = Grid::GetNearestWholeGridPosition(hit.point);
    // Worked out again here so that the result does not depend on a preview having run.
    ComputeFootprint();
    const Vector3 p = playerSnappedVector;
    const Vector3 c = Grid::GetNearestWholeGridPosition(Transform()->Position());
    const float span = static_cast<float>(cellSpan);
    const int countX = Mathf::RoundToInt(objectDiagonal.x * 2.0f);
    const int countZ = Mathf::RoundToInt(objectDiagonal.z * 2.0f);
    for (int i = 0; i < countX; ++i) {
        for (int j = 0; j < countZ; ++j) {
            // Steps from the creature's cell in the direction it faces. From cell 2, 3 facing -z,
            // a plank of 1 by 4 gives z 3, 2, 1, 0. Rounding removes the noise of the snapped
            // facing, without which the exact comparison below could miss.
            const float x = Mathf::Round(c.x * span + p.x * static_cast<float>(i) * span);
            const float z = Mathf::Round(c.z * span + p.z * static_cast<float>(j) * span);
            if (x == tapped.x && z == tapped.z) return true;
        }
    }
    return false;
}

void PlayerInteraction::DrawGhost() {
    const BodyState body = PlayerState::CurrentState();
    const GroundState ground = playerMovement ? playerMovement->GetGroundState() : GroundState::Floor;
    // In these cases there is no sensible place to show. A spot that is known but refused keeps
    // its ghost.
    if (body == BodyState::FallingLong || ground != GroundState::Floor || objectsHit.empty() || !finalPosition) {
        DestroyGhost();
        return;
    }
    // The ghost is made when first needed and then reused until DestroyGhost, so this is not a new
    // object per frame.
    if (!ghost) {
        if (!ghostPrefab) {
            WarnOnce("Missing ghost template");
            return;
        }
        ghost = engine::Instantiate(ghostPrefab.Get());
    }
    engine::Transform* t = ghost->GetTransform();
    // The template is ten units across: this scale covers the footprint, 2 % oversize.
    t->SetPosition(Vector3(finalPosition->x, floorYPosition, finalPosition->z) + Vector3(-0.04f, 0.01f, -0.04f));
    // For a half size of 2 this gives 2 * 2.04 * 0.1 = 0.408, and with ten units in the template
    // 4.08 units for four cells.
    t->SetLocalScale(
        {objectDiagonal.x * 2.04f * 0.1f, static_cast<float>(cellSpan) * 0.1f, objectDiagonal.z * 2.04f * 0.1f});
    if (IsGlove(objectInFront))
        if (auto* box = ghost->GetComponent<engine::BoxCollider>()) box->SetSize({20, 18, 20});
    // The order of the materials matters: entry 0 shows a free spot, entry 1 a refused one. If the
    // entry is missing, the ghost keeps the material it has.
    const size_t index = canPlaceObject ? 0 : 1;
    engine::Material* material = index < materials.size() ? materials[index].Get() : nullptr;
    if (!material) return;
    for (engine::Renderer* r : ghost->GetComponentsInChildren<engine::Renderer>()) r->SetSharedMaterial(material);
}

void PlayerInteraction::DestroyGhost() {
    if (ghost) engine::Object::Destroy(ghost.Get());
    ghost = nullptr;
}

bool PlayerInteraction::Drop() {
    engine::GameObject* o = objectInFront;
    // Detaching and the choice of the holding point happen once, in the first step of the drop.
    // Later steps only continue the slide.
    if (StateChanged()) {
        // The floor is looked for before the object leaves the creature: without one the creature goes on
        // carrying it (it would otherwise hang where it was, its colliders off).
        const std::optional<float> h = FloorHeight();
        if (!h) {
            PlayerState::SetState(PlayerState::PreviousInteractingState());
            return false;
        }
        // From here on the object must not follow the creature, which is itself moved at the end
        // of this method.
        if (o) o->GetTransform()->SetParent(nullptr, true);
        DestroyGhost();
        // Planks and gloves need little room under the creature; other objects fill the cell, so
        // it is held a whole unit higher.
        const float lift = IsPlank(o) || IsGlove(o) ? 0.2f : 1.0f;
        const Vector3 self = Transform()->Position();
        dropFinalPosition = Vector3(self.x, *h, self.z) + Transform()->Up() * lift;
    }
    if (o && canPlaceObject && finalPosition) {
        engine::Transform* t = o->GetTransform();
        // The goal is the one the last preview worked out. The preview does not run while
        // dropping, so it stays fixed during the slide.
        t->SetPosition(Vector3::Slerp(t->Position(), *finalPosition, SLIDE_SHARE));
        t->SetRotation(Quaternion::LookRotation(snappedRotationVector));
        if (Vector3::Distance(t->Position(), *finalPosition) < PLACED_DISTANCE) Place();
    }
    // The creature is held above the object while it slides in, then its own gravity sets it down on top.
    Transform()->SetPosition(dropFinalPosition);
    // PlayerGravityHandler goes on accelerating the body during the slide; without this the speed
    // would build up and the creature would hit the object hard when released.
    if (engine::Rigidbody* body = Rigidbody(); body && !body->IsKinematic()) body->SetVelocity(Vector3::Zero());
    return true;
}

void PlayerInteraction::Place() {
    // Counterpart of PickUp, reached once the slide is close enough. It relies on Drop having
    // checked that there is an object.
    engine::GameObject* o = objectInFront;
    engine::Transform* t = o->GetTransform();
    SetShadow(o, true);
    if (IsPlank(o)) {
        SwitchOffManHoleUnder(o);
        // Walls rise only beside cells over a gap. They were all switched off at pick-up, so those
        // not asked for stay down.
        if (needsWalls1)
            for (int i : {0, 1})
                if (wallColliders[i]) wallColliders[i]->SetEnabled(true);
        if (needsWalls2)
            for (int i : {2, 3})
                if (wallColliders[i]) wallColliders[i]->SetEnabled(true);
        if (needsWalls1 || needsWalls2) SetChildColliders(o, "IgnoreWallsTrigger", true);
        SetChildColliders(o, "Elevation", true);
        SetChildColliders(o, "Model", true);
    }
    if (IsGlove(o) && t->ChildCount() > 1) SetBoxCollider(t->GetChild(1), true);
    SetBoxCollider(t, true);
    o->SetLayer(objectOriginalLayer);
    Extensions::Snap(t);
    // Cleared together with the return to Idle, because other code takes an object here to mean
    // that it is being carried.
    objectInFront = nullptr;
    PlayerState::SetState(Interacting::Idle);
}

void PlayerInteraction::SwitchOffManHoleUnder(engine::GameObject* plank) {
    const engine::Transform* t = plank->GetTransform();
    // Starts 1.1 behind the plank's centre and runs 2 units forward, to 0.9 ahead of it, so it
    // passes along the two middle cells and leaves out the ends.
    const Vector3 origin = t->Position() - t->Forward() * 1.1f + Vector3::Up() * 0.2f;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(origin, t->Forward(), 2.0f, engine::Physics::DEFAULT_RAYCAST_LAYERS)) {
        if (!hit.transform || hit.transform->GetGameObject()->tag != "ManHole") continue;
        // The hit may be any of the manhole's colliders: the whole manhole is switched.
        engine::GameObject* manHole = hit.transform->GetGameObject();
        if (auto* handler = manHole->GetComponentInParent<ManHoleAnimationHandler>())
            manHole = handler->GetGameObject();
        disabledManHole = manHole;
        SwitchManHole(manHole, false);
        // PickUp looks up this pair to open the same manhole again when the plank is lifted, even
        // if other planks cover others meanwhile.
        coveredManHoles.push_back({plank, manHole});
        return;
    }
}

void PlayerInteraction::SwitchManHole(engine::GameObject* manHole, bool enabled) {
    if (!manHole) return;
    // A working manhole switches itself, so that the contacts its colliders end are no drop through it.
    if (auto* handler = manHole->GetComponent<ManHoleAnimationHandler>()) {
        if (enabled) handler->SwitchOn();
        else handler->SwitchOff();
        return;
    }
    // For a manhole without a handler the boxes are switched directly.
    for (engine::BoxCollider* box : manHole->GetComponentsInChildren<engine::BoxCollider>(true))
        box->SetEnabled(enabled);
}

// ---- Contacts and helpers ----

void PlayerInteraction::TriggerContact(engine::Collider* other, bool inside) {
    if (!other) return;
    const std::string& tag = other->GetGameObject()->tag;
    // Both effects last as long as the contact: inside an IgnoreWalls volume carried objects pass
    // through walls, and inside a portal HandleActionInput refuses to drop.
    if (tag == "IgnoreWalls") engine::Physics::IgnoreLayerCollision(WALL_LAYER, CARRIED_LAYER, inside);
    else if (tag == "Portal") inPortal = inside;
}

void PlayerInteraction::PlaySound(engine::AudioClip* clip) {
    if (!clip) return;
    // PlayOneShot lets a new sound overlap one that is still playing, so quick pick-ups and drops
    // do not cut each other off.
    if (engine::AudioSource* source = Audio()) source->PlayOneShot(clip);
}

void PlayerInteraction::WarnOnce(const std::string& message) {
    // Carry and DrawGhost come by here again and again while something is missing, which would
    // flood the log. Messages are compared by their whole text, so two planks with different names
    // would each get their own warning.
    if (std::find(warned.begin(), warned.end(), message) != warned.end()) return;
    warned.push_back(message);
    engine::Logger::Warning(message);
}

void PlayerInteraction::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PlayerInteraction, Script>("PlayerInteraction")
        .Field("blockingMask", &PlayerInteraction::blockingMask)
        .Field("placementMask", &PlayerInteraction::placementMask)
        .Field("ghostPrefab", &PlayerInteraction::ghostPrefab)
        .Field("pickRange", &PlayerInteraction::pickRange)
        .Field("materials", &PlayerInteraction::materials)
        .Field("lightStrength", &PlayerInteraction::lightStrength)
        .Field("fishSound", &PlayerInteraction::fishSound)
        .Field("fruitSound", &PlayerInteraction::fruitSound)
        .Field("fishPlaceSound", &PlayerInteraction::fishPlaceSound)
        .Field("fruitPlaceSound", &PlayerInteraction::fruitPlaceSound)
        .Field("debug", &PlayerInteraction::debug);
}
