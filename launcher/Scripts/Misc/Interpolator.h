#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/common/Interpolate.h"

namespace engine {
class Component;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class IInterpolatee;

enum class InterpolatorState : int {
    Stopped = 0,
    MovingForward = 1,
    MovingBackwards = 2,
    ForwardReached = 3,
    BackwardsReached = 4,
};

inline constexpr engine::EnumName<InterpolatorState> INTERPOLATOR_STATE_NAMES[] = {
    {InterpolatorState::Stopped, "Stopped"},
    {InterpolatorState::MovingForward, "MovingForward"},
    {InterpolatorState::MovingBackwards, "MovingBackwards"},
    {InterpolatorState::ForwardReached, "ForwardReached"},
    {InterpolatorState::BackwardsReached, "BackwardsReached"},
};

// The launcher's one animation mechanism: moves a progress value t toward a target (0 or 1) over a duration on
// unscaled time, shapes it with the in curve (moving up, at arrival and after a jump) or the out curve (moving
// down, applied to t itself) and hands the shaped value to its interpolatees in order.
//
// SetTarget returns a task shared by everyone awaiting the move under way: it completes with true when the move
// reaches the top and false at the bottom. A jump (SetT) to the move's own target completes it the same way; any
// other jump stops the move and leaves the task pending until a later move reaches an end.
class Interpolator final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Raised on every change of State(), after which a reached state snaps t to 1 or 0.
    engine::Event<Interpolator*, InterpolatorState> OnStateChanged;

    Interpolation interpolationIn = Interpolation::CircularEaseIn;
    float durationIn = 0.1f;
    Interpolation interpolationOut = Interpolation::CircularEaseOut;
    float durationOut = 0.1f;
    // Scene data: components that are interpolatees, or that sit on an object carrying one.
    std::vector<engine::Ref<engine::Component>> interpolateeBehaviours;
    bool setTAtStart = true;
    // The starting progress (scene data), then the current one.
    float t = 0.0f;

    InterpolatorState State() const { return state_; }
    bool IsMoving() const { return t != targetT_; }
    bool IsTargetForward() const { return t <= targetT_; }
    float TargetT() const { return targetT_; }
    Interpolation Curve() const { return IsTargetForward() ? interpolationIn : interpolationOut; }
    // Progress per second; infinite for a zero duration (such a move arrives in one frame).
    float Speed() const;
    float DeltaTime() const;

    engine::Task<bool> SetTarget(bool active) { return SetTarget(active ? 1.0f : 0.0f); }
    engine::Task<bool> SetTarget(float target);
    void SetT(float value);
    void Stop() { SetT(t); }
    // A component added here is skipped once it is destroyed; any other interpolatee must outlive this one.
    void AddInterpolatee(IInterpolatee* interpolatee);
    void Dispose() { SetT(0.0f); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Entry {
        IInterpolatee* interpolatee = nullptr;
        engine::Ref<engine::Component> component;  // set when the interpolatee is a component
    };

    void Initialize();
    void SetInterpolateesT(float value);
    void SetState(InterpolatorState state);

    InterpolatorState state_ = InterpolatorState::Stopped;
    std::vector<Entry> interpolatees_;
    bool initialized_ = false;
    float targetT_ = 0.0f;
    std::optional<engine::TaskCompletionSource<bool>> tcs_;
};

}  // namespace Corvane::Launcher
