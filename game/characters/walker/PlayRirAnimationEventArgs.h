#pragma once

// The one channel through which every part of the game asks for a sleepwalker animation.
class PlayRirAnimationEventArgs {
public:
    enum class AnimationType : int {
        Idle = 0,
        Walking = 1,
        Colliding = 2,
        FallingToDeath = 3,
        DeathByDog = 4,
        FallOnBed = 5,
        JumpedToDeath = 6,
        TrainStopLeft = 7,
        TrainHitLeft = 8,
        TrainStopRight = 9,
        TrainHitRight = 10,
        DeathByManHole = 11,
        RespawnLanding = 12,
        Landing = 13,
    };

    explicit PlayRirAnimationEventArgs(AnimationType aniToPlay) : AniToPlay(aniToPlay) {}

    AnimationType AniToPlay;
};
