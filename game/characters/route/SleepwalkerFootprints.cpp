#include "game/characters/route/SleepwalkerFootprints.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/characters/walker/GloveDirectionChanger.h"
#include "game/characters/walker/WalkerMechanisms.h"
#include "game/common/Extensions.h"
#include "game/common/Grid.h"
#include "game/flow/director/WorldState.h"

using engine::Quaternion;
using engine::Vector3;

const std::array<Vector3, 4> SleepwalkerFootprints::DIRECTIONS = {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 0, -1),
                                                                  Vector3(-1, 0, 0)};

namespace {

constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
const Vector3 FOOTPRINT_DOWN{0.0f, -1.0f, 0.0f};

engine::GameObject* HitObject(const engine::RaycastHit& hit) {
    return hit.collider ? hit.collider->GetGameObject() : nullptr;
}

const std::string& HitTag(const engine::RaycastHit& hit) {
    static const std::string none;
    engine::GameObject* o = HitObject(hit);
    return o ? o->tag : none;
}

// The entry of DIRECTIONS nearest to `d` (largest dot product, the earlier on a tie).
int DirectionIndex(const Vector3& d) {
    int best = 0;
    float bestDot = -std::numeric_limits<float>::infinity();
    for (int k = 0; k < 4; ++k) {
        const float dot = Vector3::Dot(SleepwalkerFootprints::DIRECTIONS[static_cast<size_t>(k)], d);
        if (dot > bestDot) {
            bestDot = dot;
            best = k;
        }
    }
    return best;
}

// 0 for 0: a print on a ramp tilts only along the ramp's slope.
float TiltSign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

IWalkerPortal* PortalOf(engine::Transform* hitObject) {
    if (!hitObject) return nullptr;
    if (auto* own = hitObject->GetGameObject()->GetComponentInParent<IWalkerPortal>(true)) return own;
    engine::Transform* root = hitObject->Root();
    return root ? root->GetGameObject()->GetComponentInChildren<IWalkerPortal>(true) : nullptr;
}

// A portal met from its front while its exit is blocked: its wall is up and turns him as a block does.
bool ShutPortalAhead(const engine::RaycastHit& hit, const Vector3& d) {
    engine::Transform* root = Extensions::GetTopLevelTransform(hit.collider);
    if (!root || root->GetGameObject()->name != "Portal" || Vector3::Dot(d, root->Forward()) > 0.5f) return false;
    IWalkerPortal* portal = PortalOf(hit.collider->GetTransform());
    const engine::Collider* wall = portal ? portal->Wall() : nullptr;
    return wall && wall->Enabled();
}

// What turns a walker at the next cell: a block, a box (not the gloves and pillows he walks over) or a shut portal.
bool BlocksTheWay(const engine::RaycastHit& hit, const Vector3& d) {
    engine::GameObject* o = HitObject(hit);
    return o && ((o->tag == "UsableObject" && o->name != "Glove" && o->name != "Pillow") || o->tag == "SolidObject" ||
                 ShutPortalAhead(hit, d));
}

// What he walks on, the cell being the top of what the downward ray meets.
bool WalkedOn(const std::string& tag) {
    return tag == "Floor" || tag == "UsableObject" || tag == "BlockedTile" || tag == "SolidObject" || tag == "Ramp" ||
           tag == "Stairs";
}

// What wakes him when he walks into it or it walks into him.
bool IsHazard(const std::string& tag) { return tag == "Dog" || tag == "WheelClock"; }

// A dog on its round or a walking alarm clock: a hazard with a walker of its own, under way. The rays meet a
// clock's trigger, a child of the clock's walker.
EntityMovement* WalkingHazard(engine::GameObject* o) {
    if (!o || !IsHazard(o->tag)) return nullptr;
    auto* walker = o->GetComponentInParent<EntityMovement>();
    return walker && walker->moves && walker->speed > 0.0f && walker->MoveDirection().SqrMagnitude() > 0.0f ? walker
                                                                                                         : nullptr;
}

// The point `along` cells from the start of a path of whole cells (a portal's or a trampoline's jump is no line:
// there the point stays at the jump's start). Past the end, the last cell.
Vector3 PointAlong(const std::vector<Vector3>& path, float along) {
    if (path.empty()) return Vector3::Zero();
    const int k = std::max(0, static_cast<int>(std::floor(along)));
    if (k + 1 >= static_cast<int>(path.size())) return path.back();
    const Vector3& a = path[static_cast<size_t>(k)];
    const Vector3& b = path[static_cast<size_t>(k + 1)];
    if (std::fabs(a.x - b.x) + std::fabs(a.z - b.z) > 1.5f) return a;
    return Vector3::Lerp(a, b, along - static_cast<float>(k));
}

GloveDirectionChanger* GloveOf(engine::GameObject* hit) {
    if (!hit || hit->name != "Glove") return nullptr;
    if (auto* own = hit->GetComponent<GloveDirectionChanger>()) return own;
    return hit->GetComponentInChildren<GloveDirectionChanger>(true);
}

void WarnOnce(const std::string& message) {
    static std::vector<std::string> said;
    // Once per run: a new runtime says it again.
    [[maybe_unused]] static const bool reset = engine::ProcessState::Register([] { said.clear(); });
    if (std::find(said.begin(), said.end(), message) != said.end()) return;
    said.push_back(message);
    engine::Logger::Warning(message);
}

}  // namespace

void SleepwalkerFootprints::Awake() {
    wallRaycastOffsets = {Vector3(0.0f, -0.61f, 0.0f), Vector3(-0.495f, -0.61f, 0.0f), Vector3(0.495f, -0.61f, 0.0f),
                          Vector3(0.0f, 0.0f, 0.0f)};
    inDanger = false;
    isPresenting = false;
    presentationStart = 0.0f;
    footPrintsEnabled = true;

    footprints.clear();
    engine::GameObject* holder = engine::GameObject::Create("Footprints", GameObject()->GetScene());
    if (!footprintPrefab) {
        engine::Logger::Error("SleepwalkerFootprints on " + GameObject()->name +
                              " has no footprint template: the route is predicted but not shown.");
    } else {
        for (int k = 0; k < numberOfFootPrints; ++k) {
            engine::GameObject* copy = engine::Instantiate(footprintPrefab.Get(), Vector3(0.0f, -100.0f, 0.0f),
                                                           Quaternion::Identity(), holder->GetTransform());
            auto* print = copy->GetComponent<FootprintHandling>();
            if (!print) {
                engine::Logger::Error("The footprint template " + footprintPrefab->name +
                                      " carries no FootprintHandling.");
                break;
            }
            footprints.emplace_back(print);
        }
    }

    entityMovement = GameObject()->GetComponent<EntityMovement>();
    nextUpdate = 0.0f;
    if (entityMovement)
        entityMovement->state->StateChanged.Subscribe(
            engine::EventHandler<EntityMovementStates::StateChangedEventArgs>::Handler(
                this, &SleepwalkerFootprints::MovementStateChanged));
}

void SleepwalkerFootprints::OnDestroy() {
    if (entityMovement)
        entityMovement->state->StateChanged.Unsubscribe(
            engine::EventHandler<EntityMovementStates::StateChangedEventArgs>::Handler(
                this, &SleepwalkerFootprints::MovementStateChanged));
}

void SleepwalkerFootprints::MovementStateChanged(engine::Object*,
                                                 const EntityMovementStates::StateChangedEventArgs& args) {
    // He has just started walking: show the way from his feet outwards.
    if (args.PreviousState == EntityMovementStates::State::Spawning) PresentFootprints();
}

void SleepwalkerFootprints::PresentFootprints() {
    isPresenting = true;
    presentationStart = engine::Time::Now();
    footPrintsEnabled = true;
}

void SleepwalkerFootprints::DisableFootprints() {
    HidePrintsFrom(0);
    footPrintsEnabled = false;
}

void SleepwalkerFootprints::SetInDanger(bool value) {
    if (value == inDanger) return;
    inDanger = value;
    if (!DangerChanged.Empty())
        DangerChanged.Invoke(this,
                             value ? DangerChangedEventArgs(true, Progress) : DangerChangedEventArgs(false, 1.0f));
}

FootprintHandling* SleepwalkerFootprints::Print(int index) const {
    if (index < 0 || index >= static_cast<int>(footprints.size())) return nullptr;
    return footprints[static_cast<size_t>(index)].Get();
}

void SleepwalkerFootprints::HidePrintsFrom(int index) {
    for (int k = std::max(0, index); k < static_cast<int>(footprints.size()); ++k)
        if (FootprintHandling* print = Print(k)) print->SetActive(false);
}

void SleepwalkerFootprints::Update() {
    using S = SleepwalkerState::State;
    const S rir = SleepwalkerState::CurrentState;
    if (rir == S::Spawning || rir == S::Idle || rir == S::Falling || rir == S::FallingToDeath || rir == S::Dead ||
        rir == S::WaitingForTrain) {
        DisableFootprints();
        return;
    }
    // In the air between a trampoline and its landing cell the rays down would find the gap he is jumping over
    // and call it a drop: the prints and the danger signal keep what they showed at take-off until he lands.
    if (rir == S::Jumping) return;
    // Past the exit door the way is won: the prints stay away for the rest of the level instead of coming back
    // with the next prediction.
    if (WorldState::CurrentState == WorldState::State::Outro) {
        if (footPrintsEnabled) DisableFootprints();
        return;
    }
    const float now = engine::Time::Now();
    if (now < nextUpdate) return;
    nextUpdate = now + printDelay;
    UpdatePrediction();
}

void SleepwalkerFootprints::UpdatePrediction() {
    if (!entityMovement) return;
    Vector3 dir = entityMovement->MoveDirection();
    const Vector3 act = entityMovement->ActualMoveDirection();
    if (!entityMovement->moves || dir.SqrMagnitude() == 0.0f) return;

    const Vector3 position = Transform()->Position();
    flatLastPosition = Grid::GetNearestWholeGridPosition(position, -act);
    Vector3 p = flatLastPosition + interactRayOffset;
    // How far he has come toward the next cell.
    const float alpha = engine::Mathf::Clamp01(1.0f - (std::fabs(position.x - (act.x + flatLastPosition.x)) +
                                                       std::fabs(position.z - (act.z + flatLastPosition.z))));

    const int count = numberOfFootPrints;
    int i = -1;  // his own cell, which gets no print
    bool danger = false;
    // The cells of the way, his own first (the loop's first round): entry k + 1 is the cell of print k.
    std::vector<Vector3> route;
    std::vector<int> flights;  // the route's cells he leaves by a trampoline's jump, in the air to the next
    // Whether the next landing is soft: a pillow touched before the jump ends, on the way or on the landing cell.
    bool pillow = entityMovement->hasSafeLanding;
    bool jumping = false;  // the way has left a trampoline and not come down yet
    while (i < count) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(p + skyRayOffset, FOOTPRINT_DOWN, hit, UNLIMITED, interactMask | floorMask)) {
            danger = true;  // nothing below: he walks (or comes down) into the void
            break;
        }
        // A pillow or a key lies on its cell: he walks over it, and the way goes on over the floor below. So does
        // a walking hazard passing the cell: whether they meet depends on when each gets where (below).
        engine::GameObject* above = HitObject(hit);
        // One on his own cell he touched already: his walker knows whether that still counts.
        if (above && above->name == "Pillow" && i >= 0) pillow = true;
        if (above && (above->name == "Pillow" || above->name == "Key" || WalkingHazard(above)) &&
            !engine::Physics::Raycast(p + skyRayOffset, FOOTPRINT_DOWN, hit, UNLIMITED, floorMask)) {
            danger = true;
            break;
        }
        p = hit.point + Vector3(0.0f, 1.0f, 0.0f);
        const std::string& tag = HitTag(hit);
        route.push_back(Vector3(std::round(p.x), 0.0f, std::round(p.z)));
        // The jump ends here, unless he comes down on the next trampoline (and goes straight up again) or into a
        // portal (whose teleport ends the jump): without a pillow touched he lands hard and wakes. A hazard or
        // the rails there are danger anyway.
        if (jumping && tag != "Trampoline") {
            jumping = false;
            if (tag != "Portal" && !IsHazard(tag) && tag != "Rails") {
                if (!pillow) {
                    SetPrints(p, i, dir, dir, Quaternion::Identity(), floorOffset);
                    ++i;
                    danger = true;
                    break;
                }
                pillow = false;  // a pillow softens one landing
            }
        }
        if (WalkedOn(tag)) {
            // A glove sends him its way at its cell centre; from there he turns at blocks as anywhere else.
            Vector3 wish = dir;
            if (GloveDirectionChanger* glove = GloveOf(HitObject(hit)))
                wish = Grid::GetNearestGridDirection(glove->GetDirection());
            const Vector3 next = WallCheck(p, wish);
            if (next.SqrMagnitude() == 0.0f) break;  // walled in on every side
            Quaternion extra = Quaternion::Identity();
            Vector3 offset = floorOffset;
            if (tag == "Ramp" || tag == "Stairs") {
                engine::Transform* root = Extensions::GetTopLevelTransform(hit.collider);
                const Quaternion r = root->Rotation() * Quaternion::Inverse(Quaternion::LookRotation(dir));
                Vector3 v = r * Vector3(0.0f, 0.0f, 1.0f);
                v = {engine::Mathf::Round(v.x), engine::Mathf::Round(v.y), engine::Mathf::Round(v.z)};
                extra = Quaternion::Euler(-45.0f * TiltSign(v.z), 0.0f, 45.0f * TiltSign(v.x));
                offset = stairOffset;
            }
            const Vector3 old = dir;
            dir = next;
            SetPrints(p, i, next, old, extra, offset);
            if (!PortalCheck(p, dir)) p += dir;
            ++i;
        } else if (tag == "Trampoline") {
            IWalkerTrampoline* trampoline = HitObject(hit)->GetComponent<IWalkerTrampoline>();
            if (!trampoline) {
                WarnOnce("Trampoline " + HitObject(hit)->name +
                         " carries no trampoline: the route preview stops there.");
                break;
            }
            if (!SetPrints(p, i, dir, dir, Quaternion::Identity(), trampolineOffset)) break;
            ++i;
            // It throws him onto its landing cell, where he walks on the way he walked; a trampoline with no
            // landing of its own throws him up on the spot, and he comes down hard on it.
            const Vector3 start = trampoline->JumpStart();
            const Vector3 end = trampoline->JumpEnd();
            if (std::fabs(end.x - start.x) + std::fabs(end.z - start.z) < 0.5f) {
                danger = true;
                break;
            }
            flights.push_back(static_cast<int>(route.size()) - 1);
            jumping = true;
            p = Vector3(std::round(end.x), end.y + 1.0f, std::round(end.z)) + interactRayOffset;
        } else if (tag == "Portal") {
            if (!SetPrints(p, i, dir, dir, Quaternion::Identity(), floorOffset)) break;
            IWalkerPortal* portal = PortalOf(hit.collider->GetTransform());
            engine::GameObject* exit = portal ? portal->OtherHalf() : nullptr;
            if (!exit) {
                WarnOnce("Portal " + HitObject(hit)->name + " has no linked portal: the route preview stops there.");
                break;
            }
            dir = exit->GetTransform()->Forward();
            const Vector3 out = exit->GetTransform()->Position() + dir;
            route.push_back(Vector3(std::round(out.x), 0.0f, std::round(out.z)));
            p = exit->GetTransform()->Position() + dir * 2.0f;
            // The portal takes two prints; the second stays as it was.
            i += 2;
        } else if (tag == "FanBlower") {
            engine::Transform* root = Extensions::GetTopLevelTransform(hit.collider);
            IWalkerFan* fan = root ? root->GetGameObject()->GetComponent<IWalkerFan>() : nullptr;
            if (!fan) {
                WarnOnce("Fan air " + HitObject(hit)->name + " has no fan on its root: the route preview stops there.");
                break;
            }
            const Vector3 blow = fan->BlowHeading();
            const Vector3 end{fan->BlowEnd().x, p.y, fan->BlowEnd().z};
            const int first = i;
            p -= blow;
            while (i < count) {
                p += blow;
                if (engine::Mathf::Round(std::fabs(p.x - end.x) + std::fabs(p.z - end.z)) == 0.0f) break;
                // A blow keeps his walking direction.
                SetPrints(p, i, dir, dir, Quaternion::Identity(), floorOffset);
                if (i > first) route.push_back(Vector3(std::round(p.x), 0.0f, std::round(p.z)));
                ++i;
            }
            // Air that ends where it starts would be met again and again.
            if (i == first) break;
        } else if (tag == "Rails") {
            SetPrints(p, i, dir, dir, Quaternion::Identity(), floorOffset);
            ++i;
            danger = true;
            break;
        } else if (IsHazard(tag)) {
            // A dog asleep or an alarm clock standing on the way wakes him as he walks into it: the prints end
            // before it, in danger.
            danger = true;
            break;
        } else {
            // A bed or anything else: the rays meet it again until the prints run out.
            ++i;
        }
    }
    // A walking hazard that he meets on the way: the prints end on the cell he walks from into it.
    if (const int meeting = HazardMeeting(route, flights, alpha); meeting >= 0 && meeting <= i) {
        i = meeting;
        danger = true;
    }

    Progress = i < count ? engine::Mathf::Clamp01(1.0f - (static_cast<float>(i) - alpha) /
                                                             static_cast<float>(std::max(count - 1, 1)))
                         : 0.0f;
    SetInDanger(danger);

    HidePrintsFrom(i);
    // Prints fade out at his feet and in at the far end as he advances.
    const int last = static_cast<int>(footprints.size()) - 1;
    for (int k = 0; k <= last; ++k) {
        FootprintHandling* print = Print(k);
        if (!print) continue;
        print->SetAlpha(k == 0 ? 1.0f - alpha : (k == last ? alpha : 1.0f));
    }

    if (isPresenting) {
        const int j =
            std::max(0, static_cast<int>(std::floor((engine::Time::Now() - presentationStart) / presentationDelay)));
        if (j >= count) isPresenting = false;
        HidePrintsFrom(j);
    }
}

SleepwalkerFootprints::HazardPath SleepwalkerFootprints::WalkingHazardPath(const EntityMovement& hazard,
                                                                           int cells) const {
    HazardPath path;
    const Vector3 position = hazard.Transform()->Position();
    const Vector3 lift = skyRayOffset + Vector3(0.0f, position.y, 0.0f);
    Vector3 d = Grid::GetNearestGridDirection(hazard.MoveDirection());
    d.y = 0.0f;
    // The cell it is leaving, and how far it has come toward the next. Over no floor it has dropped off the board.
    const Vector3 from = Grid::GetNearestWholeGridPosition(position, -d);
    engine::RaycastHit floor;
    if (!engine::Physics::Raycast(Vector3(from.x, 0.0f, from.z) + lift, FOOTPRINT_DOWN, floor, UNLIMITED, floorMask))
        return path;
    path.along = engine::Mathf::Clamp01(std::fabs(position.x - from.x) + std::fabs(position.z - from.z));
    path.cells.push_back(Vector3(from.x, 0.0f, from.z));
    Vector3 cell = path.cells.back() + d;
    path.cells.push_back(cell);
    // A dog keeps to the floor, turning at its edges as at the creature's walls it walks against; an alarm clock
    // passes those walls, rolls off the edge and drops.
    const bool turnsAtEdges = hazard.WallsCountOutsidePlanks();
    // At each cell centre it goes on, or turns clockwise at a block or a box (and a dog at the floor's edge).
    while (static_cast<int>(path.cells.size()) <= cells) {
        if (!engine::Physics::Raycast(cell + lift, FOOTPRINT_DOWN, floor, UNLIMITED, floorMask)) {
            path.falls = true;
            break;
        }
        const Vector3 p = floor.point + Vector3(0.0f, 1.0f, 0.0f);
        int turns = 0;
        for (; turns < 4; ++turns) {
            engine::RaycastHit hit;
            const bool blocked = CastForwardRay(p, d, hit) && BlocksTheWay(hit, d);
            const bool edge = turnsAtEdges && !engine::Physics::Raycast(p + d + skyRayOffset, FOOTPRINT_DOWN, floor,
                                                                        UNLIMITED, floorMask);
            if (!blocked && !edge) break;
            d = Grid::RotateGridDirectionClockwise(d);
        }
        if (turns == 4) break;  // it stands walled in
        cell = path.cells.back() + d;
        path.cells.push_back(cell);
    }
    return path;
}

int SleepwalkerFootprints::HazardMeeting(const std::vector<Vector3>& route, const std::vector<int>& flights,
                                         float alpha) const {
    if (route.size() < 2 || !entityMovement || entityMovement->speed <= 0.0f) return -1;
    const float length = static_cast<float>(route.size() - 1) - alpha;
    std::vector<const EntityMovement*> hazards;
    for (const char* tag : {"Dog", "WheelClock"})
        for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag(tag))
            // A clock's trigger carries its tag as well as the clock.
            if (const EntityMovement* hazard = WalkingHazard(o);
                hazard && std::find(hazards.begin(), hazards.end(), hazard) == hazards.end())
                hazards.push_back(hazard);
    int first = -1;
    for (const EntityMovement* hazard : hazards) {
        const float pace = hazard->speed / entityMovement->speed;
        const HazardPath path = WalkingHazardPath(*hazard, static_cast<int>(std::ceil(length * pace)) + 2);
        if (path.cells.empty()) continue;
        // Past the last floor cell's edge a falling one has dropped.
        const float gone = path.falls ? static_cast<float>(path.cells.size()) - 1.5f : UNLIMITED;
        // Both walk on at their own pace; they meet where their bodies come within a cell's width.
        for (float t = 0.0f; t <= length; t += 0.125f) {
            const float along = path.along + t * pace;
            if (along >= gone) break;
            const int at = static_cast<int>(std::floor(alpha + t));
            if (std::find(flights.begin(), flights.end(), at) != flights.end()) continue;  // he is in the air
            const Vector3 rir = PointAlong(route, alpha + t);
            const Vector3 there = PointAlong(path.cells, along);
            if (std::fabs(rir.x - there.x) + std::fabs(rir.z - there.z) < HAZARD_MEETING_DISTANCE) {
                if (first < 0 || at < first) first = at;
                break;
            }
        }
    }
    return first;
}

Vector3 SleepwalkerFootprints::WallCheck(const Vector3& p, Vector3 d) const {
    // He turns clockwise at each block, as the walker does, and leaves by the first open side.
    for (int turns = 0; turns < 4; ++turns) {
        engine::RaycastHit hit;
        if (!CastForwardRay(p, d, hit)) return d;
        if (!BlocksTheWay(hit, d)) return d;
        d = Grid::RotateGridDirectionClockwise(d);
    }
    return Vector3::Zero();
}

bool SleepwalkerFootprints::CastForwardRay(const Vector3& p, const Vector3& d, engine::RaycastHit& hit) const {
    const Quaternion frame = Quaternion::LookRotation(d);
    for (const Vector3& offset : wallRaycastOffsets)
        if (engine::Physics::Raycast(p + frame * offset, d, hit, 1.0f, interactMask)) return true;
    return false;
}

bool SleepwalkerFootprints::PortalCheck(Vector3& p, Vector3& d) const {
    engine::RaycastHit hit;
    if (!CastForwardRay(p, d, hit)) return false;
    engine::Transform* root = Extensions::GetTopLevelTransform(hit.collider);
    // Only a portal he walks into from its front takes him.
    if (!root || root->GetGameObject()->name != "Portal" || Vector3::Dot(d, root->Forward()) > 0.5f) return false;
    IWalkerPortal* portal = root->GetGameObject()->GetComponentInChildren<IWalkerPortal>(true);
    engine::GameObject* exit = portal ? portal->OtherHalf() : nullptr;
    if (!exit) {
        WarnOnce("Portal " + root->GetGameObject()->name + " has no linked portal: the route preview walks on.");
        return false;
    }
    p = Grid::GetNearestWholeGridPosition(exit->GetTransform()->Position());
    d = exit->GetTransform()->Forward();
    return true;
}

bool SleepwalkerFootprints::SetPrints(Vector3& p, int index, const Vector3& newDirection, const Vector3& oldDirection,
                                      const Quaternion& extraRotation, const Vector3& offset) {
    if (index >= numberOfFootPrints) return false;
    engine::RaycastHit floor;
    if (!engine::Physics::Raycast(p, FOOTPRINT_DOWN, floor, UNLIMITED, floorMask)) return false;
    if (index < 0) return true;
    if (FootprintHandling* print = Print(index)) {
        print->SetFeet(GetRotation(oldDirection, newDirection));
        engine::Transform* t = print->Transform();
        t->SetRotation(Quaternion::LookRotation(oldDirection) * extraRotation);
        t->SetPosition(floor.point + offset);
        print->SetActive(!IsPrintAt(t->Position(), index));
    }
    p = floor.point + Vector3(0.0f, 1.1f, 0.0f);
    return true;
}

bool SleepwalkerFootprints::IsPrintAt(const Vector3& q, int index) const {
    auto near = [&q](const Vector3& a) { return std::fabs(a.x - q.x) + std::fabs(a.z - q.z) < 0.5f; };
    if (near(flatLastPosition)) return true;
    for (int k = 0; k < index; ++k)
        if (FootprintHandling* print = Print(k); print && near(print->Transform()->Position())) return true;
    return false;
}

FootprintHandling::FootprintDirection SleepwalkerFootprints::GetRotation(const Vector3& oldDirection,
                                                                         const Vector3& newDirection) {
    const int turn = ((DirectionIndex(newDirection) - DirectionIndex(oldDirection)) % 4 + 4) % 4;
    return static_cast<FootprintHandling::FootprintDirection>(turn);
}

void SleepwalkerFootprints::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SleepwalkerFootprints, Script>("SleepwalkerFootprints")
        .Field("interactMask", &SleepwalkerFootprints::interactMask)
        .Field("floorMask", &SleepwalkerFootprints::floorMask)
        .Field("footprintPrefab", &SleepwalkerFootprints::footprintPrefab)
        .Field("numberOfFootPrints", &SleepwalkerFootprints::numberOfFootPrints)
        .Field("printDelay", &SleepwalkerFootprints::printDelay)
        .Field("floorOffset", &SleepwalkerFootprints::floorOffset)
        .Field("stairOffset", &SleepwalkerFootprints::stairOffset)
        .Field("trampolineOffset", &SleepwalkerFootprints::trampolineOffset)
        .Field("presentationDelay", &SleepwalkerFootprints::presentationDelay)
        .Field("skyRayOffset", &SleepwalkerFootprints::skyRayOffset)
        .Field("interactRayOffset", &SleepwalkerFootprints::interactRayOffset)
        .Method("PresentFootprints", &SleepwalkerFootprints::PresentFootprints)
        .Method("DisableFootprints", &SleepwalkerFootprints::DisableFootprints);
}
