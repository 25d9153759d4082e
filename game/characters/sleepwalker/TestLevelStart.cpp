/*
 * Calls SetPause once, through statics; a SleepwalkerState component must be running, since its
 * Update ends the pause.
 */
#include "game/characters/sleepwalker/TestLevelStart.h"

#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"

void TestLevelStart::Start() { SleepwalkerState::SetPause(pause); }

void TestLevelStart::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TestLevelStart, Script>("TestLevelStart").Field("pause", &TestLevelStart::pause);
}
