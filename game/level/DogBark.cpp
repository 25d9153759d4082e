/*
 * Runs a timer that, once its wait is over, restarts with a new random wait between minInterval
 * and maxInterval.
 */
#include "game/level/DogBark.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"

void DogBark::Start() { Restart(); }

void DogBark::Update() {
    if (engine::Time::Now() - timer >= maxTime) Restart();
}

void DogBark::Restart() {
    maxTime = engine::Random::Range(minInterval, maxInterval);
    timer = engine::Time::Now();
}
