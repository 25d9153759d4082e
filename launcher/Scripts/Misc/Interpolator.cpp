#include "launcher/Scripts/Misc/Interpolator.h"

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeRegistry.h"
#include "launcher/Scripts/Misc/IInterpolatee.h"

namespace Corvane::Launcher {

void Interpolator::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Interpolator, engine::Behaviour>("Interpolator")
        .Qualified("Corvane.Launcher.Interpolator", "Corvane.Launcher")
        .Field("interpolationIn", &Interpolator::interpolationIn)
        .Field("durationIn", &Interpolator::durationIn)
        .Field("interpolationOut", &Interpolator::interpolationOut)
        .Field("durationOut", &Interpolator::durationOut)
        .Field("interpolateeBehaviours", &Interpolator::interpolateeBehaviours)
        .Field("setTAtStart", &Interpolator::setTAtStart)
        .Field("t", &Interpolator::t);
}

float Interpolator::Speed() const {
    const float duration = IsTargetForward() ? durationIn : durationOut;
    return duration > 0.0f ? 1.0f / duration : std::numeric_limits<float>::infinity();
}

float Interpolator::DeltaTime() const { return engine::Time::UnscaledDeltaTime(); }

void Interpolator::Awake() { Initialize(); }

void Interpolator::Start() {
    if (setTAtStart) SetInterpolateesT(t);
}

void Interpolator::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    interpolatees_.clear();
    for (const engine::Ref<engine::Component>& ref : interpolateeBehaviours) {
        engine::Component* component = ref.Get();
        if (!component) continue;
        if (auto* own = dynamic_cast<IInterpolatee*>(component)) {
            interpolatees_.push_back({own, component});
            continue;
        }
        for (engine::Component* sibling : component->GetComponents<engine::Component>()) {
            if (auto* found = dynamic_cast<IInterpolatee*>(sibling)) {
                interpolatees_.push_back({found, sibling});
                break;
            }
        }
    }
    targetT_ = t;
}

void Interpolator::AddInterpolatee(IInterpolatee* interpolatee) {
    if (!interpolatee) return;
    Initialize();
    interpolatees_.push_back({interpolatee, dynamic_cast<engine::Component*>(interpolatee)});
}

void Interpolator::SetInterpolateesT(float value) {
    const float shaped = Interpolate::Get(value, Curve());
    // A handler may add interpolatees while this runs: walk by index over what was there.
    const size_t count = interpolatees_.size();
    for (size_t i = 0; i < count && i < interpolatees_.size(); ++i) {
        const Entry entry = interpolatees_[i];
        if (entry.component.IsStale()) continue;  // destroyed since it was added
        entry.interpolatee->SetT(shaped);
    }
}

void Interpolator::Update() {
    if (t == targetT_) return;
    const float old = t;
    const bool up = old <= targetT_;
    const float duration = up ? durationIn : durationOut;
    // A zero (or negative) duration arrives at once; so does a step that would pass the target.
    if (duration <= 0.0f) {
        t = targetT_;
    } else {
        const float step = DeltaTime() / duration;
        if (up) t = old + step >= targetT_ ? targetT_ : old + step;
        else t = old - step <= targetT_ ? targetT_ : old - step;
    }
    SetInterpolateesT(t);
    if (t == targetT_) SetState(up ? InterpolatorState::ForwardReached : InterpolatorState::BackwardsReached);
}

void Interpolator::SetState(InterpolatorState state) {
    if (state == state_) return;
    state_ = state;
    OnStateChanged.Invoke(this, state);
    if (state == InterpolatorState::ForwardReached || state == InterpolatorState::BackwardsReached) {
        if (tcs_) {
            // Dropped before completing: an awaiter that starts the next move gets a task of its own.
            auto finished = std::move(*tcs_);
            tcs_.reset();
            finished.TrySetResult(state == InterpolatorState::ForwardReached);
        }
    }
    // A handler may have moved on to another state.
    if (state_ == InterpolatorState::ForwardReached) SetT(1.0f);
    else if (state_ == InterpolatorState::BackwardsReached) SetT(0.0f);
}

engine::Task<bool> Interpolator::SetTarget(float target) {
    Initialize();
    if (target == targetT_ && t == targetT_) return engine::Task<bool>::FromResult(target >= 1.0f);
    if (!tcs_) tcs_.emplace();
    engine::Task<bool> pending = tcs_->GetTask();
    const float previousTarget = targetT_;
    targetT_ = target;
    if (t != target) {
        SetState(t > target ? InterpolatorState::MovingBackwards : InterpolatorState::MovingForward);
        return pending;
    }
    // The move under way was toward another target and t already stands at this one: it ends here, reported as
    // reached from the side it came from, so SetTarget(0) gives false and SetTarget(1) true.
    SetInterpolateesT(t);
    SetState(target > previousTarget ? InterpolatorState::ForwardReached : InterpolatorState::BackwardsReached);
    return pending;
}

void Interpolator::SetT(float value) {
    Initialize();
    const float oldT = t;
    const float oldTarget = targetT_;
    if (value == oldT && value == oldTarget) return;
    t = targetT_ = value;
    SetInterpolateesT(value);
    if (oldT == oldTarget || value != oldTarget) SetState(InterpolatorState::Stopped);
    else SetState(oldTarget >= oldT ? InterpolatorState::ForwardReached : InterpolatorState::BackwardsReached);
}

}  // namespace Corvane::Launcher
