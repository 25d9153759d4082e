#include "game/level/hazards/ClockSounds.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/flow/achievements/AchievementManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"

void ClockSounds::Start() {
    movementScript = GameObject()->GetComponent<EntityMovement>();
    // Its own generator, seeded from the engine's so that a seeded run sounds the same.
    random.seed(static_cast<unsigned>(engine::Random::Range(0, 0x7fffffff)));
    CachedClockAnimation = GameObject()->GetComponentInChildren<engine::Animation>();
    if (!brokenSounds.empty())
        walkingSounds[0] = brokenSounds[static_cast<size_t>(Draw(static_cast<int>(brokenSounds.size())))];
    // A clock may carry one walking source or two; a second slot has no clip to give anyway.
    const size_t slots = std::min(walkingSounds.size(), audioSources.size());
    for (size_t i = 0; i < slots; ++i)
        if (audioSources[i]) audioSources[i]->clip = walkingSounds[i];
}

void ClockSounds::Update() {
    gamePaused = TimeManager::MenuPause();
    const WorldState::State world = WorldState::CurrentState;
    if (world == WorldState::State::Losing || world == WorldState::State::GameOver || gamePaused) {
        if (walkSoundPlaying) {
            for (auto& source : audioSources)
                if (source) source->Stop();
            walkSoundPlaying = false;
        }
        return;
    }
    if (walkSoundPlaying || !movementScript ||
        movementScript->state->CurrentState() != EntityMovementStates::State::Walking)
        return;
    for (auto& source : audioSources)
        if (source) source->Play();
    walkSoundPlaying = true;
}

void ClockSounds::FixedUpdate() {
    if (fallSoundPlayed) {
        engine::AudioSource* own = Audio();
        if (!own || !own->IsPlaying()) engine::Object::Destroy(GameObject());
        return;
    }
    if (SleepwalkerState::CurrentState == SleepwalkerState::State::Dead) return;
    // The ray starts on the clock's own body (its capsule reaches up to the root), so only what is not the clock
    // counts as floor below it; otherwise a clock that rolls off the floor would never notice.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(Transform()->Position(), engine::Vector3::Down()))
        if (!hit.collider->GetTransform()->IsChildOf(Transform())) return;
    // Nothing below: the clock has rolled off the floor.
    if (CachedClockAnimation) CachedClockAnimation->CrossFade("Fall");
    if (engine::AudioSource* own = Audio(); own && fallSound) {
        own->clip = fallSound;
        own->Play();
    }
    fallSoundPlayed = true;
    AchievementManager::Instance()->IncreaseAchievementProgress(AchievementType::JustFiveMoreMinutes, 10.0f);
}

engine::AudioClip* ClockSounds::PlayRandomCollision() {
    engine::AudioSource* source = Audio();
    if (collisionSounds.empty() || !source) return nullptr;
    engine::AudioClip* clip =
        collisionSounds[static_cast<size_t>(Draw(static_cast<int>(collisionSounds.size())))].Get();
    source->PlayOneShot(clip);
    return clip;
}

int ClockSounds::Draw(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

void ClockSounds::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ClockSounds, Script>("ClockSounds")
        .Field("fallSound", &ClockSounds::fallSound)
        .Field("brokenSounds", &ClockSounds::brokenSounds)
        .Field("wheelSounds", &ClockSounds::wheelSounds)
        .Field("collisionSounds", &ClockSounds::collisionSounds)
        .Field("fadeInTime", &ClockSounds::fadeInTime)
        .Field("maxVolume", &ClockSounds::maxVolume)
        .Field("steps", &ClockSounds::steps)
        .Field("audioSources", &ClockSounds::audioSources);
}
