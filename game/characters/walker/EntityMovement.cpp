/*
 * Moves a walker over the grid, one fixed step at a time, by walking, blows from fans and
 * trampoline jumps. FixedUpdate calls Move, which hands the step to the method for the current
 * state. Trigger contacts don't start a blow, jump or glove turn at once: they store a record and
 * a pending sub-state, and later steps act on it when the walker reaches the record's start. Walls
 * turn him and portals move him directly from the contact. Each arrival must reset the distance
 * kept for HasReachedGoal, or the next target is judged against the old one.
 */
#include "game/characters/walker/EntityMovement.h"

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepWalkerSnoreSound.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/DetectPlank.h"
#include "game/characters/walker/GloveDirectionChanger.h"
#include "game/characters/walker/WalkerMechanisms.h"
#include "game/common/ArrayExtensions.h"
#include "game/common/Extensions.h"
#include "game/common/Grid.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"

using engine::Vector3;
using State = EntityMovementStates::State;
using SubState = EntityMovementStates::SubState;
using SubSubState = EntityMovementStates::SubSubState;

// Turn depends on this order: the next entry is a right turn, the previous one a left turn.
const std::array<Vector3, 4> EntityMovement::directions = {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 0, -1),
                                                           Vector3(-1, 0, 0)};

namespace {

const std::string& TagOf(const engine::Collider* c) { return c->GetGameObject()->tag; }
const std::string& NameOf(const engine::Collider* c) { return c->GetGameObject()->name; }

}  // namespace

// Reduces the value to a world direction, so Turn can find it in `directions`, and points the
// plank detector the same way. The model follows gradually through FixedUpdate.
void EntityMovement::SetMoveDirection(const Vector3& value) {
    moveDirection = Grid::GetNearestWorldDirection(value);
    if (detectPlank) detectPlank->UpdateRotation(moveDirection);
}

void EntityMovement::SetInstantMoveDirection(const Vector3& value) {
    SetMoveDirection(value);
    RotateModel(moveDirection, true);
}

// Turns the model alone, about its up axis; the walker's own transform keeps its rotation. From
// facing +z (90 degrees) to heading +x (0), a is fmod(-450, 360) = -90 and b is 270, so a wins and
// the turn is +90.
void EntityMovement::RotateModel(const Vector3& direction, bool instant) {
    if (!model || direction.SqrMagnitude() == 0.0f) return;
    const Vector3 forward = model->Forward();
    const float current = std::atan2(forward.z, forward.x) * 57.29578f;
    const float target = std::atan2(direction.z, direction.x) * 57.29578f;
    // fmod keeps the dividend's sign, so a lies in (-360, 0]; the shorter way round wins, a on a tie.
    const float a = std::fmod(target - current - 360.0f, 360.0f);
    const float b = a + 360.0f;
    float angle = -(std::fabs(b) < std::fabs(a) ? b : a);
    if (!instant) {
        // rotationSpeed is in degrees per second, so a large turn is spread over several steps.
        const float limit = rotationSpeed * engine::Time::DeltaTime();
        angle = engine::Mathf::Clamp(angle, -limit, limit);
    }
    model->Rotate(model->Up(), angle, engine::Space::World);
}

// The counter makes the next plain walking step skip its move, so he stands for one step after the
// bump.
void EntityMovement::Collide(bool left) {
    waitWithMovementCounter = 1;
    Turn(left);
}

// Steps through `directions` with wrap-around: from +z, index 0, left gives (0 + 3) % 4 = 3, which
// is -x, and right gives 1, which is +x. Snapping afterwards starts the new heading from a grid
// position.
void EntityMovement::Turn(bool left) {
    int i = ArrayExtensions::IndexOf(directions, moveDirection);
    i = left ? (i + 3) % 4 : (i + 1) % 4;
    if (i < 0) i += 4;
    SetMoveDirection(directions[static_cast<size_t>(i)]);
    Snap();
}

void EntityMovement::SetAffectedByInvisibleWalls(bool affected) {
    if (engine::GameObject* ground = groundCollider.Get()) {
        const int layer = ground->Layer();
        // Swaps the ground collider between these two layers and leaves it alone on others, so
        // repeated calls do no harm to an unrelated layer.
        if (layer == DOG_LAYER || layer == WATER_LAYER) ground->SetLayer(affected ? DOG_LAYER : WATER_LAYER);
    }
    affectedByInvisibleWalls = affected;
}

// Tells whether the tile is one of the cells the walker spans along his movement. Moving along x
// at x = 2.3 in row z = 5, he blocks tiles 2 and 3 of that row. Standing still he blocks none,
// because the direction is then zero.
bool EntityMovement::IsBlockingTile(const Vector3& tile) const {
    const Vector3 p = Transform()->Position();
    const Vector3 d = ActualMoveDirection();
    using engine::Mathf;
    if (Mathf::Round(std::fabs(d.x)) >= 1.0f && Mathf::Round(tile.z) == Mathf::Round(p.z)) {
        const float x = Mathf::Round(tile.x);
        if (x == std::floor(p.x) || x == std::ceil(p.x)) return true;
    }
    if (Mathf::Round(std::fabs(d.z)) >= 1.0f && Mathf::Round(tile.x) == Mathf::Round(p.x)) {
        const float z = Mathf::Round(tile.z);
        if (z == std::floor(p.z) || z == std::ceil(p.z)) return true;
    }
    return false;
}

// The direction he really travels in: during a blow or jump it comes from the record, while
// moveDirection keeps the heading he will walk in afterwards. A missing record or a state without
// travel gives zero.
Vector3 EntityMovement::ActualMoveDirection() const {
    switch (state->CurrentState()) {
        case State::Walking: return moveDirection;
        case State::BeingBlown: return currentBlowInformation ? currentBlowInformation->BlowDirection : Vector3();
        case State::Jumping: return currentJumpInformation ? currentJumpInformation->JumpDirection : Vector3();
        default: return Vector3();
    }
}

Vector3 EntityMovement::PositionToProperY(const Vector3& p) const { return {p.x, Transform()->Position().y, p.z}; }

void EntityMovement::StartWindSound() {
    if (windAudioSource) windAudioSource->Play();
}

// Reached means within one step, already past the target, or farther from it than at the last
// call. With a step of 0.05 the squares compare as 0.0025, so a distance of 0.04 (0.0016) counts
// as reached. The last test needs one call per step for the same target.
bool EntityMovement::HasReachedGoal(const Vector3& position, const Vector3& target, const Vector3& next) {
    const float step = Extensions::XZSquareMagnitude(position, next);
    const float d = Extensions::XZSquareMagnitude(position, target);
    // A target exactly one step away is reached now, whatever the rounding of the two squares: a jump of whole
    // steps would otherwise end one step early on some cells and on the target on others.
    const bool reached = d <= step * REACH_TOLERANCE ||
                         Vector3::Dot((target - position).Normalized(), ActualMoveDirection()) < 0.0f ||
                         d > lastTargetSquareDistance;
    lastTargetSquareDistance = d;
    return reached;
}

void EntityMovement::Awake() {
    groundCollider = nullptr;
    // Takes the first collider that is not a trigger, inactive children included, as the one whose
    // layer SetAffectedByInvisibleWalls may swap.
    for (engine::Collider* c : GameObject()->GetComponentsInChildren<engine::Collider>(true)) {
        if (!c->IsTrigger()) {
            groundCollider = c->GetGameObject();
            break;
        }
    }
    // Listeners have to subscribe after this Awake; earlier subscriptions are dropped here.
    PlayAnimation.Clear();
    hasSafeLanding = false;
    model = Extensions::GetChild(Transform(), "Model");
    const std::string& name = GameObject()->name;
    // The interface is stored as a component so that the reference can track it; SolidContact
    // casts it back.
    if (name == "Sleepwalker" || name == "WheelClock")
        bumpSound = dynamic_cast<engine::Component*>(GameObject()->GetComponent<IWalkerBumpSound>());
    if (name == "Sleepwalker") snoreSound = GameObject()->GetComponent<SleepWalkerSnoreSound>();
}

void EntityMovement::Start() {
    // Remembers the configured value, which OnTriggerExit restores when he leaves an "IgnoreWalls"
    // trigger.
    ownAffectedByInvisibleWalls = affectedByInvisibleWalls;
    ResetTargetDistance();
    if (plankDetectorPrefab) {
        engine::GameObject* detector =
            engine::Instantiate(plankDetectorPrefab.Get(), Vector3::Zero(), engine::Quaternion::Identity());
        plankDetector = detector->GetTransform();
        detectPlank = detector->GetComponent<DetectPlank>();
        if (detectPlank) detectPlank->movement = this;
    }
}

void EntityMovement::FixedUpdate() {
    if (plankDetector) plankDetector->SetPosition(Transform()->Position() + moveDirection * 0.5f);
    // While the sleepwalker walks, this rewrites `moves` at each step: falling at 3 units per
    // second or faster stops him, and slowing down lets him go again. A value written elsewhere
    // does not last unless stopWhenFalling is off.
    if (stopWhenFalling && GameObject()->name == "Sleepwalker" &&
        SleepwalkerState::CurrentState == SleepwalkerState::State::Walking) {
        engine::Rigidbody* body = Rigidbody();
        moves = body && body->Velocity().y > -3.0f;
    }
    Move();
    RotateModel(moveDirection);
}

// The sleepwalker's death stops every walker that asks here, not just his own. Losing the level
// stops those without movesWhenLosing, and the short pause those with pausesOnRespawn. World
// states not listed forbid movement, as does a paused TimeManager.
bool EntityMovement::MayMove() const {
    const WorldState::State world = WorldState::CurrentState;
    if (world == WorldState::State::ShortPause && pausesOnRespawn) return false;
    if (SleepwalkerState::CurrentState == SleepwalkerState::State::Dead) return false;
    const bool allowed = world == WorldState::State::ShortPause || world == WorldState::State::Playing ||
                         world == WorldState::State::Outro || (world == WorldState::State::Losing && movesWhenLosing);
    if (!allowed) return false;
    return !TimeManager::IsPaused();
}

void EntityMovement::Move() {
    if (!MayMove()) return;
    velocity = moveDirection * speed * engine::Time::DeltaTime();
    const Vector3 next = Transform()->Position() + velocity;
    switch (state->CurrentState()) {
        case State::Spawning: {
            // The heading comes from the transform's rotation, rounded to the grid, and the
            // transform is then aligned with it. Walking begins with the next step.
            SetMoveDirection(Grid::GetNearestGridDirection(Transform()->Forward()));
            Transform()->LookAt(Transform()->Position() + moveDirection, Vector3::Up());
            state->SetCurrentState(State::Walking);
            break;
        }
        case State::Walking: WalkingStep(next); break;
        case State::BeingBlown: BlownStep(); break;
        case State::Jumping: JumpingStep(); break;
        case State::Landing:
            // After the landing delay he resumes the state he was in at touchdown, which
            // OnCollisionEnter saved.
            if (engine::Time::Now() >= landEnd) state->SetCurrentState(preLandState);
            break;
        case State::Idle:
        case State::Dead:
        case State::Falling: break;
    }
}

// Walks straight on, or up to the start of a pending jump or blow. With `moves` off nothing
// advances, pending records and glove turns included.
void EntityMovement::WalkingStep(const Vector3& next) {
    if (!moves) return;
    engine::Rigidbody* body = Rigidbody();
    switch (state->CurrentSubState()) {
        case SubState::AboutToJump: {
            if (!currentJumpInformation) {
                ClearSubState();
                break;
            }
            const Vector3 start = currentJumpInformation->TrampolineStartPosition;
            if (HasReachedGoal(Transform()->Position(), start, next)) {
                ResetTargetDistance();
                // Arrival places him exactly on the start, so that rounding from the steps does
                // not carry over into the jump.
                Transform()->SetPosition(start);
                Snap();
                // Cleared before the jump begins: JumpingStep would read a leftover AboutToJump as
                // a second trampoline at the end of this jump.
                ClearSubState();
                state->SetCurrentState(State::Jumping);
            } else if (body) {
                body->MovePosition(next);
            }
            break;
        }
        case SubState::AboutToBeBlown: {
            if (!currentBlowInformation) {
                // A pending sub-state without its record is dropped, and walking goes on with the
                // next step.
                ClearSubState();
                break;
            }
            const Vector3 start = currentBlowInformation->BlowerStartPosition;
            if (HasReachedGoal(Transform()->Position(), start, next)) {
                ResetTargetDistance();
                Transform()->SetPosition(start);
                Snap();
                ClearSubState();
                state->SetCurrentState(State::BeingBlown);
                StartWindSound();
            } else if (body) {
                body->MovePosition(next);
            }
            break;
        }
        case SubState::None:
            // The wait that Collide sets uses up a step here without moving.
            if (waitWithMovementCounter > 0) --waitWithMovementCounter;
            else if (body) body->MovePosition(next);
            break;
    }
    // GloveTurn compares squared distances, so it gets the square of one step's length.
    const float step = speed * engine::Time::DeltaTime();
    GloveTurn(GloveForm::Walking, step * step);
}

// Computes the next position without moving the walker. The target is the fan's end, or the start
// of the next fan or trampoline if one is pending; currentBlowInformation must be set.
Vector3 EntityMovement::BlowMove() const {
    const BlowInformation& blow = *currentBlowInformation;
    Vector3 target;
    switch (state->CurrentSubState()) {
        case SubState::None: target = blow.BlowerEndPosition(); break;
        case SubState::AboutToBeBlown:
            target = nextBlowInformation ? nextBlowInformation->BlowerStartPosition : blow.BlowerEndPosition();
            break;
        case SubState::AboutToJump:
            target =
                currentJumpInformation ? currentJumpInformation->TrampolineStartPosition : blow.BlowerEndPosition();
            break;
    }
    const Vector3 position = Transform()->Position();
    // The squared share of the way still to go: with a start at x = 0, a target at 4 and the
    // walker at 2, all at one height, it is 4 / 16 = 0.25. It falls from 1 at the start to 0 at
    // the target.
    float r = (target - position).SqrMagnitude() / (target - blow.BlowerStartPosition).SqrMagnitude();
    // A target equal to the start divides by zero; 1 treats him as being at the start.
    if (!std::isfinite(r)) r = 1.0f;
    // Past the start (a chained target beyond it) the curves would turn negative and push the walker back.
    r = engine::Mathf::Clamp01(r);
    const float added = blow.BlowMethodDelegate ? blow.BlowMethodDelegate(r) : 0.0f;
    // The curve's value scales the added speed: at speed 1, a value of 0.5 and a maximum of 4 give
    // 3 units per second.
    const float v = (speed + added * blow.MaximumAddedBlowSpeed) * engine::Time::DeltaTime();
    Vector3 next = position + blow.BlowDirection * v;
    // The blow carries the walker at the record's height: over a gap nothing else holds it up.
    next.y = blow.Height;
    return next;
}

// Follows the current blow until its target, then walks on, enters the next blow or jumps. Without
// a record he falls back to walking.
void EntityMovement::BlownStep() {
    if (!currentBlowInformation) {
        state->SetCurrentState(State::Walking);
        return;
    }
    const Vector3 position = Transform()->Position();
    Vector3 target;
    bool legal = true;
    switch (state->CurrentSubState()) {
        case SubState::None:
            target = currentBlowInformation->BlowerEndPosition();
            legal = BlowEndIsLegal();
            // The fan's end can shift between steps. Storing the distance just measured keeps
            // HasReachedGoal from taking an end that moved away for one he has passed.
            lastTargetSquareDistance = Extensions::XZSquareMagnitude(position, target);
            break;
        case SubState::AboutToBeBlown:
            if (!nextBlowInformation) {
                ClearSubState();
                return;
            }
            target = nextBlowInformation->BlowerStartPosition;
            break;
        case SubState::AboutToJump:
            if (!currentJumpInformation) {
                ClearSubState();
                return;
            }
            target = currentJumpInformation->TrampolineStartPosition;
            break;
    }
    const Vector3 next = BlowMove();
    // During a blow the glove changes only moveDirection; the blow goes on along its own
    // direction, and the new heading counts once he walks.
    GloveTurn(GloveForm::Blown, Extensions::XZSquareMagnitude(position, next));
    engine::Rigidbody* body = Rigidbody();
    if (!HasReachedGoal(position, target, next)) {
        if (body) body->MovePosition(next);
        return;
    }
    ResetTargetDistance();
    // If the fan no longer blows a cell, its end is no place to put him: he starts walking from
    // where he is.
    if (legal) {
        Transform()->SetPosition({target.x, position.y, target.z});
        Snap();
    }
    switch (state->CurrentSubState()) {
        case SubState::None: state->SetCurrentState(State::Walking); break;
        case SubState::AboutToBeBlown:
            // The pending record becomes the current one while the state stays BeingBlown, so the
            // next step already follows the new fan.
            currentBlowInformation = nextBlowInformation;
            nextBlowInformation = nullptr;
            ClearSubState();
            StartWindSound();
            break;
        case SubState::AboutToJump:
            ClearSubState();
            state->SetCurrentState(State::Jumping);
            break;
    }
}

// Advances LerpJump, a point kept in the record that travels at the start's height, and adds the
// curve's lift to it. Calling this twice in a step would move the jump on twice. With a start at
// 0, an end at 3 and the point at 1.5, p is 0.5.
Vector3 EntityMovement::JumpMove() {
    JumpInformation& jump = *currentJumpInformation;
    const Vector3 start = jump.TrampolineStartPosition;
    const Vector3 end = jump.TrampolineEndPosition;
    jump.LerpJump = Vector3::MoveTowards(jump.LerpJump, {end.x, start.y, end.z},
                                         (speed + jump.MaximumAddedJumpSpeed) * engine::Time::DeltaTime());
    const float total = Extensions::XZMagnitude(start, end);
    // A jump on the spot has no length to travel: it counts as done.
    const float p = total > 0.0f ? Extensions::XZMagnitude(start, jump.LerpJump) / total : 1.0f;
    const float lift = jump.JumpMethodDelegate ? jump.JumpMethodDelegate(p) : 0.0f;
    return {jump.LerpJump.x, jump.LerpJump.y + lift, jump.LerpJump.z};
}

// Carries the jump to its end, then starts the next jump, a blow or walking. The last two go
// through the landing check; a chained jump returns before it.
void EntityMovement::JumpingStep() {
    if (!currentJumpInformation) {
        state->SetCurrentState(State::Walking);
        return;
    }
    const Vector3 position = Transform()->Position();
    const Vector3 next = JumpMove();
    GloveTurn(GloveForm::Jump, Extensions::XZSquareMagnitude(position, next));
    engine::Rigidbody* body = Rigidbody();
    if (!HasReachedGoal(position, currentJumpInformation->TrampolineEndPosition, next)) {
        if (body) body->MovePosition(next);
        return;
    }
    ResetTargetDistance();
    // The final computed position is not applied; snapping settles him on the grid from the last
    // one.
    Snap();
    switch (state->CurrentSubState()) {
        case SubState::AboutToJump:
            ClearSubState();
            if (nextJumpInformation) currentJumpInformation = nextJumpInformation;
            nextJumpInformation = nullptr;
            // He comes down on the next trampoline and goes straight up again: that is no landing.
            return;
        // The blow's record was stored as the current one when the fan's trigger was touched in
        // mid-air.
        case SubState::AboutToBeBlown:
            ClearSubState();
            state->SetCurrentState(State::BeingBlown);
            StartWindSound();
            break;
        case SubState::None: state->SetCurrentState(State::Walking); break;
    }
    EndOfJumpLandingCheck();
}

void EntityMovement::EndOfJumpLandingCheck() {
    if (hasSafeLanding) {
        // One pillow contact covers one landing; the next jump needs a new one.
        hasSafeLanding = false;
        return;
    }
    // Only the sleepwalker's walker has listeners (his animation hub); clocks and the scout land unharmed.
    if (PlayAnimation.Empty()) return;
    PlayAnimation.Invoke(this, PlayRirAnimationEventArgs(PlayRirAnimationEventArgs::AnimationType::JumpedToDeath));
    // The request comes first, since Dead also turns the world to Losing.
    SleepwalkerState::SetState(SleepwalkerState::State::Dead);
}

// Carries out a pending glove turn once the walker is within one step of the glove's start,
// measured in x and z. The turn has a sub-state level of its own, so it can wait alongside a
// pending jump or blow.
void EntityMovement::GloveTurn(GloveForm form, float stepSquare) {
    if (state->CurrentSubSubState() != SubSubState::AboutToBeTurned || !currentGloveInformation) return;
    const GloveInformation& glove = *currentGloveInformation;
    if (Extensions::XZSquareMagnitude(Transform()->Position(), glove.StartPosition) > stepSquare) return;
    if (form == GloveForm::Walking) {
        // A glove over no floor has no height of its own: the walker keeps its own.
        Transform()->SetPosition(std::isfinite(glove.StartPosition.y) ? glove.StartPosition
                                                                      : PositionToProperY(glove.StartPosition));
    }
    // Snapping in mid-blow would pull him off the fan's path.
    if (form != GloveForm::Blown) Snap();
    SetMoveDirection(Grid::GetNearestGridDirection(glove.Direction));
    // Cleared so that the same contact turns him once.
    state->SetCurrentSubSubState(SubSubState::None);
}

void EntityMovement::Snap() { Extensions::SnapWholePosition(Transform(), SnapBody()); }

bool EntityMovement::BlowEndIsLegal() const { return currentBlowInformation->IsLegal(); }

void EntityMovement::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    SolidContact(other);
    SpecialContact(other);
}

void EntityMovement::OnTriggerExit(engine::Collider* other) {
    if (other && TagOf(other) == "IgnoreWalls") SetAffectedByInvisibleWalls(ownAffectedByInvisibleWalls);
}

// Handles what blocks or moves the walker at first touch: planks switch invisible walls off,
// portals teleport, and other solids stop a blow or turn him.
void EntityMovement::SolidContact(engine::Collider* other) {
    const std::string& tag = TagOf(other);
    if (tag == "IgnoreWalls") {
        SetAffectedByInvisibleWalls(false);
        return;
    }
    const bool solid = tag == "SolidObject" || tag == "PortalEntry" ||
                       (tag == "InvisibleWall" && affectedByInvisibleWalls) || NameOf(other) == "Proto_moveable box";
    if (!solid) return;

    if (tag == "PortalEntry") {
        engine::Transform* top = Extensions::GetTopLevelTransform(other);
        engine::Transform* child = Extensions::GetChild(top, "Portal");
        // The portal's component may sit below its "Portal" child.
        IWalkerPortal* portal = child ? child->GetGameObject()->GetComponentInChildren<IWalkerPortal>(true) : nullptr;
        if (!portal) {
            engine::Logger::Warning("Portal entry " + NameOf(other) + " has no portal below its child \"Portal\".");
            return;
        }
        Vector3 exit = Grid::GetNearestWholeGridPosition(portal->FrontPosition());
        // The portal stands at the height its block ray needs, not at the walker's: he keeps his own.
        exit.y = Transform()->Position().y;
        // Heading and model change at once, so he leaves the portal already facing its exit
        // direction.
        SetMoveDirection(Grid::GetNearestGridDirection(portal->ExitHeading()));
        Transform()->SetPosition(exit);
        RotateModel(moveDirection, true);
        // A jump would pull the walker back onto its old arc: the teleport ends it.
        if (state->CurrentState() == State::Jumping) {
            ClearSubState();
            state->SetCurrentState(State::Walking);
        }
        return;
    }

    switch (state->CurrentState()) {
        // Pushed into a solid, he is snapped back against the blow's direction.
        case State::BeingBlown: Extensions::SnapWholePosition(Transform(), -ActualMoveDirection(), SnapBody()); break;
        case State::Walking: {
            if (!PlayAnimation.Empty())
                PlayAnimation.Invoke(this,
                                     PlayRirAnimationEventArgs(PlayRirAnimationEventArgs::AnimationType::Colliding));
            // A bump always turns him right; with the heading +z he goes on along +x.
            Collide(false);
            if (auto* sound = engine::ComponentCast<IWalkerBumpSound>(bumpSound.Get())) {
                engine::AudioClip* clip = sound->PlayBumpSound();
                // Snoring is silenced for as long as the bump clip plays.
                if (clip && snoreSound) snoreSound->Silence(clip->length);
            }
            // A pending jump or blow is approached along the old heading, which the turn has just
            // changed.
            if (TurnDropsPendingRecord()) ClearSubState();
            break;
        }
        default: break;
    }
}

// Stores the record of a touched fan, trampoline or glove for the step methods to act on. A record
// of the kind he is already following goes into the next slot, so the current movement can finish.
void EntityMovement::SpecialContact(engine::Collider* other) {
    const std::string& tag = TagOf(other);
    const State current = state->CurrentState();
    const Vector3 position = Transform()->Position();

    if (affectedByWind && tag == "FanBlower") {
        engine::Transform* parent = other->GetTransform()->Parent();
        IWalkerFan* fan = parent ? parent->GetGameObject()->GetComponent<IWalkerFan>() : nullptr;
        if (!fan) {
            engine::Logger::Warning("Fan trigger " + NameOf(other) + " has no fan on its parent.");
            return;
        }
        std::shared_ptr<BlowInformation> info = fan->GetBlowInformation(position, entityHeight);
        // A record is kept only in these states; without one a pending blow would follow a stale or missing
        // record, so the sub-state is set only with it.
        if (current == State::Walking || current == State::Jumping) currentBlowInformation = info;
        else if (current == State::BeingBlown) nextBlowInformation = info;
        else return;
        // d is his travel direction, a the direction to the blow's start, and b the same seen from
        // a point containingCollisionRange behind him. Heading +x at x = 2.2 with the start at 2.0
        // and a range of 0.5, a is -x, but from 1.7 b is +x.
        const Vector3 d = Grid::GetNearestGridDirection(ActualMoveDirection());
        const Vector3 a = Grid::GetNearestGridDirection(info->BlowerStartPosition - position);
        const Vector3 b =
            Grid::GetNearestGridDirection(info->BlowerStartPosition - (position - d * containingCollisionRange));
        if (d == a) {
            state->SetCurrentSubState(SubState::AboutToBeBlown);
        } else if (d == b || d == -b) {
            // He has run past the start, so he is set back along his path first. A start off to
            // the side matches neither case and leaves the sub-state unchanged.
            Extensions::SnapWholePosition(Transform(), -d, SnapBody());
            state->SetCurrentSubState(SubState::AboutToBeBlown);
        }
        return;
    }
    if (affectedByTrampoline && tag == "Trampoline") {
        IWalkerTrampoline* trampoline = other->GetGameObject()->GetComponent<IWalkerTrampoline>();
        if (!trampoline) {
            engine::Logger::Warning("Trampoline trigger " + NameOf(other) + " carries no trampoline.");
            return;
        }
        std::shared_ptr<JumpInformation> info = trampoline->GetJumpInformation(entityHeight);
        // Touched in mid-jump, the trampoline waits as the next record, because JumpMove still
        // needs the current one.
        if (current == State::Walking || current == State::BeingBlown) currentJumpInformation = info;
        else if (current == State::Jumping) nextJumpInformation = info;
        else return;
        state->SetCurrentSubState(SubState::AboutToJump);
        return;
    }
    if (affectedByGlove && NameOf(other) == "Glove") {
        GloveDirectionChanger* glove = other->GetGameObject()->GetComponent<GloveDirectionChanger>();
        if (!glove) {
            engine::Logger::Warning("Glove " + NameOf(other) + " carries no direction changer.");
            return;
        }
        currentGloveInformation = glove->GetGloveInformation(entityHeight);
        // The turn itself happens in GloveTurn, once he is close enough to the glove's start.
        state->SetCurrentSubSubState(SubSubState::AboutToBeTurned);
        return;
    }
    // The flag waits for EndOfJumpLandingCheck at the end of a jump.
    if (affectedByPillow && NameOf(other) == "Pillow") hasSafeLanding = true;
}

// Counts contacts and starts the Landing state after a real fall. Walkers without `lands` get just
// the ramp handling.
void EntityMovement::OnCollisionEnter(const engine::Collision& collision) {
    engine::Rigidbody* body = Rigidbody();
    // Gravity stays off while he touches a ramp; OnCollisionExit turns it on again.
    if (collision.gameObject && collision.gameObject->tag == "Ramp" && body) body->SetUseGravity(false);
    if (!lands) return;
    const State current = state->CurrentState();
    const bool counting = current == State::Spawning || current == State::Dead || current == State::Falling ||
                          current == State::Landing ||
                          // A dead sleepwalker touching down stays dead.
                          SleepwalkerState::CurrentState == SleepwalkerState::State::Dead;
    // A landing needs a first contact after more than 0.4 seconds in the air: with the fall begun
    // at 10.0, a touch at 10.3 is ignored and one at 10.5 counts.
    if (!counting && collisionCount <= 0 && engine::Time::Now() - freeFallStart > 0.4f) {
        for (const engine::ContactPoint& contact : collision.contacts) {
            // The surface must face upwards, tilted by less than 60 degrees, so brushing a wall is
            // no landing.
            if (Vector3::Dot(contact.normal, Vector3::Up()) > 0.5f) {
                preLandState = current;
                landEnd = static_cast<float>(engine::Time::Now()) + landDelay;
                state->SetCurrentState(State::Landing);
                break;
            }
        }
    }
    // Counted even when no landing starts, so that OnCollisionExit's decrement has its match.
    ++collisionCount;
}

void EntityMovement::OnCollisionExit(const engine::Collision& collision) {
    engine::Rigidbody* body = Rigidbody();
    if (collision.gameObject && collision.gameObject->tag == "Ramp" && body) body->SetUseGravity(true);
    if (!lands) return;
    // Leaving the last contact starts the free fall that OnCollisionEnter measures.
    if (collisionCount == 1) freeFallStart = static_cast<float>(engine::Time::Now());
    --collisionCount;
}

// Registers the settings by name; the records, counters and pending states of a running walker are
// left out.
void EntityMovement::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EntityMovement, Script>("EntityMovement")
        .Field("affectedByTrampoline", &EntityMovement::affectedByTrampoline)
        .Field("affectedByWind", &EntityMovement::affectedByWind)
        .Field("affectedByGlove", &EntityMovement::affectedByGlove)
        .Field("affectedByPillow", &EntityMovement::affectedByPillow)
        .Field("affectedByInvisibleWalls", &EntityMovement::affectedByInvisibleWalls)
        .Field("moves", &EntityMovement::moves)
        .Field("pausesOnRespawn", &EntityMovement::pausesOnRespawn)
        .Field("stopWhenFalling", &EntityMovement::stopWhenFalling)
        .Field("lands", &EntityMovement::lands)
        .Field("movesWhenLosing", &EntityMovement::movesWhenLosing)
        .Field("entityHeight", &EntityMovement::entityHeight)
        .Field("speed", &EntityMovement::speed)
        .Field("rotationSpeed", &EntityMovement::rotationSpeed)
        .Field("containingCollisionRange", &EntityMovement::containingCollisionRange)
        .Field("landDelay", &EntityMovement::landDelay)
        .Field("windAudioSource", &EntityMovement::windAudioSource)
        .Field("plankDetectorPrefab", &EntityMovement::plankDetectorPrefab);
}
