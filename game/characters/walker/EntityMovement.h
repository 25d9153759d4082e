#pragma once

#include <array>
#include <limits>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "game/characters/walker/BlowInformation.h"
#include "game/characters/walker/EntityMovementStates.h"
#include "game/characters/walker/GloveInformation.h"
#include "game/characters/walker/JumpInformation.h"
#include "game/characters/walker/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class DetectPlank;
class SleepWalkerSnoreSound;

// Moves a character over the level grid by itself: the sleepwalker, the walking alarm clocks and the route
// scout. Straight ahead at a constant speed, a clockwise turn at every solid object it meets, and the records
// that fans, trampolines and gloves hand it. It moves its own body every physics step; gravity acts on it, so it
// falls off edges.
class EntityMovement : public Script {
public:
    static constexpr float GRID_SIZE = 1.0f;
    static constexpr int DOG_LAYER = 23;
    static constexpr int WATER_LAYER = 4;
    // Clockwise seen from above.
    static const std::array<engine::Vector3, 4> directions;

    // Colliding and JumpedToDeath requests; the sender is the walker.
    engine::EventHandler<PlayRirAnimationEventArgs> PlayAnimation;

    bool affectedByTrampoline = true;
    bool affectedByWind = true;
    bool affectedByGlove = true;
    bool affectedByPillow = true;
    bool affectedByInvisibleWalls = false;
    bool moves = true;
    bool pausesOnRespawn = false;
    bool stopWhenFalling = true;
    bool lands = false;
    bool movesWhenLosing = false;
    float entityHeight = 1.5f;
    float speed = 3.0f;
    float rotationSpeed = 30.0f;
    float containingCollisionRange = 0.0f;
    float landDelay = 0.3f;
    float landEnd = 0.0f;
    EntityMovementStates::State preLandState = EntityMovementStates::State::Idle;
    // Shared so that the record exists from construction (others subscribe at their creation) and the route
    // scout can put a clone in its place.
    std::shared_ptr<EntityMovementStates> state = std::make_shared<EntityMovementStates>();
    engine::Ref<engine::GameObject> groundCollider;
    engine::Ref<engine::Transform> model;
    std::shared_ptr<BlowInformation> currentBlowInformation;
    std::shared_ptr<BlowInformation> nextBlowInformation;
    std::shared_ptr<JumpInformation> currentJumpInformation;
    std::shared_ptr<JumpInformation> nextJumpInformation;
    bool hasSafeLanding = false;
    float lastTargetSquareDistance = std::numeric_limits<float>::infinity();
    std::shared_ptr<GloveInformation> currentGloveInformation;
    engine::Ref<engine::AudioSource> windAudioSource;
    engine::Ref<engine::GameObject> plankDetectorPrefab;
    engine::Ref<engine::Transform> plankDetector;
    engine::Ref<DetectPlank> detectPlank;
    // What it plays when it bumps into a solid object (an IWalkerBumpSound): the sleepwalker's and the wheel
    // clock's own, none for other walkers.
    engine::Ref<engine::Component> bumpSound;
    engine::Ref<SleepWalkerSnoreSound> snoreSound;
    int waitWithMovementCounter = 0;
    int collisionCount = 0;
    float freeFallStart = 0.0f;

    engine::Vector3 MoveDirection() const { return moveDirection; }
    // Kept as the nearest of the six world directions; the plank detector turns with it.
    void SetMoveDirection(const engine::Vector3& value);
    void SetInstantMoveDirection(const engine::Vector3& value);
    engine::Vector3 Velocity() const { return velocity; }

    void RotateModel(const engine::Vector3& direction, bool instant = false);
    // Turns to the next grid direction (clockwise, or counter-clockwise when `left`), snaps to the nearest whole
    // cell and skips the next walking step.
    virtual void Collide(bool left = false);
    void SetAffectedByInvisibleWalls(bool affected);
    // Whether invisible walls count for this walker outside planks: its own setting as the scene gave it. Leaving
    // a plank gives this back, so a sleepwalker who passes the floors' walls still does after crossing one.
    bool WallsCountOutsidePlanks() const { return ownAffectedByInvisibleWalls; }
    // Whether the cell is one of the cells the walker covers along its line of motion.
    bool IsBlockingTile(const engine::Vector3& tile) const;
    engine::Vector3 ActualMoveDirection() const;
    engine::Vector3 PositionToProperY(const engine::Vector3& p) const;
    void ResetTargetDistance() { lastTargetSquareDistance = std::numeric_limits<float>::infinity(); }
    virtual void StartWindSound();
    virtual void StopWindSound() {}
    // Reached when the next step reaches or passes the target (to within REACH_TOLERANCE of its square), the
    // target lies behind, or the distance grew.
    static constexpr float REACH_TOLERANCE = 1.001f;
    bool HasReachedGoal(const engine::Vector3& position, const engine::Vector3& target, const engine::Vector3& next);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

protected:
    // What the credits scene's walker does differently (EndSceneEntityMovement) hangs on these.
    virtual bool MayMove() const;
    // The body a snap to a whole cell moves along with the transform; none for the credits walker.
    virtual engine::Rigidbody* SnapBody() const { return Rigidbody(); }
    void Snap();
    // The turn and snap of a collision, without the skipped step.
    void Turn(bool left);
    // Whether a blow's end is checked against the fan's range before the walker is put on it.
    virtual bool BlowEndIsLegal() const;
    // Whether a turn at a solid object drops a pending blow or jump.
    virtual bool TurnDropsPendingRecord() const { return true; }

private:
    void Move();
    void WalkingStep(const engine::Vector3& next);
    void BlownStep();
    void JumpingStep();
    engine::Vector3 BlowMove() const;
    engine::Vector3 JumpMove();
    void EndOfJumpLandingCheck();
    // A glove's turn once the walker is within `stepSquare` of the glove's cell centre.
    enum class GloveForm { Walking, Blown, Jump };
    void GloveTurn(GloveForm form, float stepSquare);
    void SolidContact(engine::Collider* other);
    void SpecialContact(engine::Collider* other);
    void ClearSubState() { state->SetCurrentSubState(EntityMovementStates::SubState::None); }

    engine::Vector3 moveDirection;
    engine::Vector3 velocity;
    bool ownAffectedByInvisibleWalls = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
