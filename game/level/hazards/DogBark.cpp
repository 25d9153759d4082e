/*
 * Times a random interval and starts the next one when it has run out, without making a sound
 * itself.
 */
#include "game/level/hazards/DogBark.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"

void DogBark::Start() { Restart(); }

void DogBark::Update() {
    if (engine::Time::Now() - timer >= maxTime) Restart();
}

void DogBark::Restart() {
    maxTime = engine::Random::Range(minInterval, maxInterval);
    // The new interval counts from now, so whatever a late frame overshot is not carried over.
    timer = engine::Time::Now();
}

void DogBark::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DogBark, Script>("DogBark")
        .Field("soundWave", &DogBark::soundWave)
        .Field("minInterval", &DogBark::minInterval)
        .Field("maxInterval", &DogBark::maxInterval)
        .Method("Bark", &DogBark::Bark)
        .Method("SpawnSoundWave", &DogBark::SpawnSoundWave);
}
