#include "game/level/hazards/DogIdleAndFallSound.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"

void DogIdleAndFallSound::Start() {
    random = std::make_unique<NoRepeatRandom>(static_cast<int>(groarSounds.size()));
    CachedDogAnimation = GameObject()->GetComponentInChildren<engine::Animation>();
    fallSoundPlayed = false;
    lastGroarSound = engine::Time::TimeSinceLevelLoad();
    randomDelay = engine::Random::Range(0.0f, maxRandomDelay);
}

void DogIdleAndFallSound::FixedUpdate() {
    if (fallSoundPlayed || SleepwalkerState::CurrentState == SleepwalkerState::State::Dead) return;
    engine::AudioSource* source = Audio();
    const float now = engine::Time::TimeSinceLevelLoad();
    if (now - lastGroarSound > delayBetweenGroars + randomDelay) {
        if (source && !groarSounds.empty()) {
            source->clip = groarSounds[static_cast<size_t>(random->NextRandom())];
            source->Play();
        }
        lastGroarSound = now;
        randomDelay = engine::Random::Range(0.0f, maxRandomDelay);
    }
    if (engine::Physics::Raycast(Transform()->Position(), engine::Vector3::Down())) return;
    // Nothing below: the dog has run off the floor.
    if (CachedDogAnimation) CachedDogAnimation->CrossFade("DogFall");
    if (source && fallSound) {
        source->clip = fallSound;
        source->Play();
    }
    fallSoundPlayed = true;
}

void DogIdleAndFallSound::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DogIdleAndFallSound, Script>("DogIdleAndFallSound")
        .Field("groarSounds", &DogIdleAndFallSound::groarSounds)
        .Field("fallSound", &DogIdleAndFallSound::fallSound)
        .Field("delayBetweenGroars", &DogIdleAndFallSound::delayBetweenGroars)
        .Field("maxRandomDelay", &DogIdleAndFallSound::maxRandomDelay);
}
