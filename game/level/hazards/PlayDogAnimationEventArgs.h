#pragma once

// A request to the dogs' animation players.
class PlayDogAnimationEventArgs {
public:
    enum class AnimationType : int { Idle = 0, Running = 1, Barking = 2 };

    explicit PlayDogAnimationEventArgs(AnimationType aniToPlay) : aniToPlay(aniToPlay) {}
    AnimationType AniToPlay() const { return aniToPlay; }

private:
    AnimationType aniToPlay;
};
