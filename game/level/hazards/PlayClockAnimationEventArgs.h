#pragma once

// A request to the alarm clocks' animation players.
class PlayClockAnimationEventArgs {
public:
    enum class ClockAnimation : int { Idle = 0, Running = 1, Alarm = 2, Falling = 3 };

    explicit PlayClockAnimationEventArgs(ClockAnimation animationType) : animationType(animationType) {}
    ClockAnimation AnimationType() const { return animationType; }

private:
    ClockAnimation animationType;
};
