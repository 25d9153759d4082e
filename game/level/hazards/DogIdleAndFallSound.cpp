/*
 * Plays a dog's growls at random intervals and, once, its fall, both checked in each physics step.
 * The fall ends the growling for good through fallSoundPlayed, and a dead sleepwalker silences
 * both. Ground is tested by a ray straight down, whose last box is remembered so that a dog at
 * rest costs no new cast.
 */
#include "game/level/hazards/DogIdleAndFallSound.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/common/SameBits.h"

void DogIdleAndFallSound::Start() {
    // Sized once from the list, so its draws fit only while the list keeps this length.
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
    // With the default 4 and 2 seconds, a drawn delay of 1.5 lets the next growl come after 5.5
    // seconds.
    if (now - lastGroarSound > delayBetweenGroars + randomDelay) {
        if (source && !groarSounds.empty()) {
            source->clip = groarSounds[static_cast<size_t>(random->NextRandom())];
            source->Play();
        }
        // The wait starts anew even when there was no source or clip to play.
        lastGroarSound = now;
        randomDelay = engine::Random::Range(0.0f, maxRandomDelay);
    }
    if (StandsOnGround()) return;
    // Nothing below: the dog has run off the floor.
    if (CachedDogAnimation) CachedDogAnimation->CrossFade("DogFall");
    // The fall uses the same source as the growls, so it replaces a growl begun just above in this
    // step.
    if (source && fallSound) {
        source->clip = fallSound;
        source->Play();
    }
    fallSoundPlayed = true;
}

bool DogIdleAndFallSound::StillOnSameGround() const {
    const engine::BoxCollider* box = ground.box.Get();
    return box && box->IsLive() && Transform()->Version() == ground.dogVersion &&
           box->GetTransform()->Version() == ground.boxVersion && SameBits(box->Center(), ground.center) &&
           SameBits(box->Size(), ground.size) && box->GetGameObject()->Layer() == ground.layer &&
           box->IsTrigger() == ground.trigger && engine::Physics::queriesHitTriggers == ground.queriesHitTriggers;
}

bool DogIdleAndFallSound::StandsOnGround() {
    if (StillOnSameGround()) return true;
    // Forgotten before the cast, so neither a miss nor a hit on another kind of collider leaves an
    // old box behind. Only boxes are remembered; other ground is cast for in every step.
    ground = Ground();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(Transform()->Position(), engine::Vector3::Down(), hit)) return false;
    if (auto* box = engine::ComponentCast<engine::BoxCollider>(hit.collider)) {
        ground = {box,
                  Transform()->Version(),
                  box->GetTransform()->Version(),
                  box->Center(),
                  box->Size(),
                  box->GetGameObject()->Layer(),
                  box->IsTrigger(),
                  engine::Physics::queriesHitTriggers};
    }
    return true;
}

void DogIdleAndFallSound::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DogIdleAndFallSound, Script>("DogIdleAndFallSound")
        .Field("groarSounds", &DogIdleAndFallSound::groarSounds)
        .Field("fallSound", &DogIdleAndFallSound::fallSound)
        .Field("delayBetweenGroars", &DogIdleAndFallSound::delayBetweenGroars)
        .Field("maxRandomDelay", &DogIdleAndFallSound::maxRandomDelay);
}
