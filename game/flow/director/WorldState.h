#pragma once

#include "engine/core/Event.h"
#include "engine/registry/EnumNames.h"
#include "game/level/hazards/PlayClockAnimationEventArgs.h"
#include "game/level/hazards/PlayDogAnimationEventArgs.h"

// The in-level game state every level component reads. Static for the whole run; ResetAllStates puts it back
// to the start of a level.
class WorldState {
public:
    enum class State : int {
        FadeIn = 0,
        Intro = 1,
        EarlyTutorial = 2,
        TutorialPause = 3,
        PrePlay = 4,
        ShortPause = 5,
        Playing = 6,
        Losing = 7,
        GameOver = 8,
        Outro = 9,
        YouWin = 10,
        FadeOut = 11,
    };
    static constexpr engine::EnumName<State> STATE_NAMES[] = {{State::FadeIn, "FadeIn"},
                                                              {State::Intro, "Intro"},
                                                              {State::EarlyTutorial, "EarlyTutorial"},
                                                              {State::TutorialPause, "TutorialPause"},
                                                              {State::PrePlay, "PrePlay"},
                                                              {State::ShortPause, "ShortPause"},
                                                              {State::Playing, "Playing"},
                                                              {State::Losing, "Losing"},
                                                              {State::GameOver, "GameOver"},
                                                              {State::Outro, "Outro"},
                                                              {State::YouWin, "YouWin"},
                                                              {State::FadeOut, "FadeOut"}};
    enum class SubState : int { None = 0, OnTheWayToDestruction = 1 };

    // Plain writes change the value without any of SetState's effects.
    static State CurrentState;
    static State PreviousState;
    static SubState CurrentSubState;

    // Raised by SetState with no sender.
    static engine::EventHandler<PlayDogAnimationEventArgs> PlayDogAnimation;
    static engine::EventHandler<PlayClockAnimationEventArgs> PlayClockAnimation;

    // Enters a state: nothing at all when it is the current one. The state's requests are raised while the
    // old state is still current; only then do PreviousState and CurrentState change.
    static void SetState(State state);
    static void SetSubState(SubState subState);
    // FadeIn and None without any event (PreviousState kept), and the characters' states reset.
    static void ResetAllStates();
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();
};
