/*
 * Hands the component's pause value to SleepwalkerState::SetPause when the component starts.
 */
#include "game/characters/TestLevelStart.h"

#include "game/characters/SleepwalkerState.h"

void TestLevelStart::Start() { SleepwalkerState::SetPause(pause); }
