#pragma once

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/registry/EnumNames.h"

namespace engine {

class Animation;
class Animator;
class Behaviour;

// When a player or an animator moves on: in the frame's animation stage on scaled time (Normal), in each
// physics step (AnimatePhysics), or in the animation stage on unscaled time, so pauses do not hold it.
enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
inline constexpr EnumName<AnimatorUpdateMode> ANIMATOR_UPDATE_MODE_NAMES[] = {
    {AnimatorUpdateMode::Normal, "Normal"},
    {AnimatorUpdateMode::AnimatePhysics, "AnimatePhysics"},
    {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}};

// Moves every enabled clip player and animator on, once per frame after the frame calls (before the after-frame
// calls) and, for those set to animate physics, in each physics step after the physics-step calls and before the
// simulation. Players go first, then animators, each in the order they were enabled.
class AnimationSystem : public EngineSystem {
public:
    // The runtime's animation system, made on first use.
    static AnimationSystem& Get();
    static AnimationSystem* Find();
    AnimationSystem();
    ~AnimationSystem() override;

    void Add(Animation* player);
    void Remove(Animation* player);
    void Add(Animator* animator);
    void Remove(Animator* animator);

    unsigned Stages() const override { return StageBit(EngineStage::Physics) | StageBit(EngineStage::Animation); }
    // In a physics step, before the simulation: bodies see the pose of this step.
    int StageOrder(EngineStage stage) const override { return stage == EngineStage::Physics ? -100 : 0; }
    void FixedStep(float step) override;
    void Animate(float deltaTime) override;
    void ComponentDestroyed(Component* component) override;

private:
    template <class T>
    void Run(std::vector<T*>& list, bool physics, float scaled, float unscaled);
    template <class T>
    static void Compact(std::vector<T*>& list);

    std::vector<Animation*> players_;
    std::vector<Animator*> animators_;
    int running_ = 0;  // nesting of Run: removals only null their slot while a list is walked
};

}  // namespace engine
