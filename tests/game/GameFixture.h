#pragma once

#include "game/characters/PlayerState.h"
#include "game/characters/SleepwalkerState.h"
#include "game/flow/WorldState.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"

namespace gametest {

// Puts the game's static state back to its start-up values.
inline void ResetGameStatics() {
    WorldState::CurrentState = WorldState::State::FadeIn;
    WorldState::PreviousState = WorldState::State::FadeIn;
    WorldState::CurrentSubState = WorldState::SubState::None;
    WorldState::PlayDogAnimation.Clear();
    WorldState::PlayClockAnimation.Clear();
    PlayerState::currentState = PlayerState::State::Idle;
    PlayerState::previousState = PlayerState::State::Idle;
    PlayerState::currentInteractingState = PlayerState::InteractingState::Idle;
    PlayerState::previousInteractingState = PlayerState::InteractingState::Idle;
    SleepwalkerState::CurrentState = SleepwalkerState::State::Spawning;
    SleepwalkerState::PreviousState = SleepwalkerState::State::Spawning;
    SleepwalkerState::isLevelOne = false;
    SleepwalkerState::StateChanged.Clear();
    SleepwalkerState::PlayAnimation.Clear();
    SleepwalkerState::endPauseAt = 0.0f;
    SleepwalkerState::sleepWalkerMovement = nullptr;
    engine::PreferenceStore::Reset();
    engine::Screen::Reset();
    engine::Random::InitState(engine::Random::DEFAULT_SEED);
}

// A fresh engine and fresh game statics per test.
class GameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        ResetGameStatics();
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetGameStatics();
    }
};

}  // namespace gametest
