#pragma once

#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/registry/EnumNames.h"
#include "game/characters/walker/PlayRirAnimationEventArgs.h"
#include "game/common/Script.h"
#include "game/level/hazards/LightRirCollider.h"
#include "game/level/hazards/Train.h"

namespace engine {
class TypeRegistry;
}

class EntityMovement;

// An action asked of the older whale train.
class WhaleActionEventArgs {
public:
    enum class WhaleActionType : int { FireTrain = 0 };

    explicit WhaleActionEventArgs(WhaleActionType whaleAction) : whaleAction(whaleAction) {}
    WhaleActionType WhaleAction() const { return whaleAction; }

private:
    WhaleActionType whaleAction;
};

// The older whale train: it drives along its forward once play begins, hides at a rail end, and brakes to a
// stop when it meets the sleepwalker, waking him.
class TrainWhale : public Script {
public:
    enum class WhaleState : int { Idle = 0, Waiting = 1, Moving = 2, Breaking = 3, Done = 4 };
    static constexpr engine::EnumName<WhaleState> WHALE_STATE_NAMES[] = {{WhaleState::Idle, "Idle"},
                                                                         {WhaleState::Waiting, "Waiting"},
                                                                         {WhaleState::Moving, "Moving"},
                                                                         {WhaleState::Breaking, "Breaking"},
                                                                         {WhaleState::Done, "Done"}};
    enum class type : int { loop = 0 };
    static constexpr engine::EnumName<type> TYPE_NAMES[] = {{type::loop, "loop"}};

    engine::EventHandler<PlayRirAnimationEventArgs> PlayRirAnimation;
    engine::EventHandler<PlayTrainSoundEventArgs> TrainSoundEvent;
    engine::EventHandler<WhaleAnimationEventArgs> TrainAimationEvent;
    float whaleSpeed = 10.0f;
    // Speed lost per frame while braking.
    float BreakAcceleration = 0.5f;
    float delay = 0.0f;
    type repeatScheme = type::loop;
    WhaleState state = WhaleState::Idle;
    engine::Ref<engine::Transform> cacheStartPosition;
    engine::Ref<engine::Transform> cacheEndPosition;
    engine::Ref<engine::Transform> cacheWhaleTransform;
    bool SleepwalkerOnrail = false;
    engine::Ref<engine::Animation> cachedWhaleAnimation;
    engine::Ref<EntityMovement> rirEntityMovement;

    void TrainEventHandler(engine::Object* sender, const WhaleActionEventArgs& args);
    // Whether a sleepwalker at `position` has the whale coming from his left, seen along the rails.
    bool ComesFromTheLeft(const engine::Vector3& position) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void SetVisible();
    void SetInvisible();
    void Move();
    void RaiseSound(PlayTrainSoundEventArgs::SoundType sound);
    void RaiseAnimation(WhaleAnimationEventArgs::AnimationType animation);

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
