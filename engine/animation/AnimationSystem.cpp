/*
 * Keeps the lists of enabled players and animators and steps each one in the stage its update mode
 * asks for. Both stages go through Run, which picks the matching components and hands them scaled
 * or unscaled time. A step can run user code that enables, disables or destroys components, so a
 * removal only nulls its entry and the gaps close once no walk is running.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() {
    if (AnimationSystem* system = Find()) return *system;
    return *Runtime::Get().AddSystem(std::make_unique<AnimationSystem>());
}

AnimationSystem* AnimationSystem::Find() { return Runtime::FindSystem<AnimationSystem>(); }

AnimationSystem::AnimationSystem() = default;

AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Add(Animation* player) {
    // A component listed twice would be stepped twice per frame.
    if (std::find(players_.begin(), players_.end(), player) == players_.end()) players_.push_back(player);
}

void AnimationSystem::Add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimationSystem::Remove(Animation* player) {
    // Erasing here would shift the entries under a running walk and make it skip one.
    std::replace(players_.begin(), players_.end(), player, (Animation*)nullptr);
}

void AnimationSystem::Remove(Animator* animator) {
    std::replace(animators_.begin(), animators_.end(), animator, (Animator*)nullptr);
}

void AnimationSystem::ComponentDestroyed(Component* component) {
    if (auto* p = ComponentCast<Animation>(component)) Remove(p);
    if (auto* a = ComponentCast<Animator>(component)) Remove(a);
}

template <class T>
void AnimationSystem::Compact(std::vector<T*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

template <class T>
void AnimationSystem::Run(std::vector<T*>& list, bool physics, float scaled, float unscaled) {
    ++running_;
    // Components enabled during the walk join next time.
    const size_t count = list.size();
    // An Add during Step can reallocate the list; an index survives that, an iterator would not.
    for (size_t i = 0; i < count; ++i) {
        T* c = list[i];
        if (!c || !c->IsActiveAndEnabled()) continue;
        const bool wantsPhysics = c->updateMode == AnimatorUpdateMode::AnimatePhysics;
        if (wantsPhysics != physics) continue;
        c->Step(c->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    // Only the outermost walk may close gaps, as an outer one still counts by index.
    if (--running_ == 0) Compact(list);
}

void AnimationSystem::FixedStep(float step) {
    Run(players_, true, step, step);
    Run(animators_, true, step, step);
}

void AnimationSystem::Animate(float deltaTime) {
    const float unscaled = Time::UnscaledDeltaTime();
    Run(players_, false, deltaTime, unscaled);
    Run(animators_, false, deltaTime, unscaled);
}

}  // namespace engine
