/*
 * Decides each frame which snores and which pause apply, and starts a random one when the pause is
 * over. Update chooses by the world's substate and calls PlayRandom, which restarts the wait
 * whether or not it plays. The pause runs on level time, the silence on Time::Now, and both must
 * be over.
 */
#include "game/characters/sleepwalker/SleepWalkerSnoreSound.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/director/WorldState.h"

using SleepState = SleepwalkerState::State;

void SleepWalkerSnoreSound::Start() {
    startTime = engine::Time::TimeSinceLevelLoad();
    // Lies in the past so that the strict comparison in Update passes from the first frame.
    silenceUntill = engine::Time::Now() - 1.0f;
}

void SleepWalkerSnoreSound::Update() {
    const SleepState s = SleepwalkerState::CurrentState;
    playSnore =
        s == SleepState::Walking || s == SleepState::BeingBlown || s == SleepState::Jumping || s == SleepState::Landing;
    // Falling to his death starts no new snore; the sound set and delay stay as they were.
    if (s == SleepState::FallingToDeath) return;
    if (WorldState::CurrentSubState == WorldState::SubState::OnTheWayToDestruction) {
        snoreSounds = stressedSnoreSounds;
        delayBetweenSnores = stressedDelayBetweenSnores;
    } else {
        snoreSounds = calmSnoreSounds;
        delayBetweenSnores = calmDelayBetweenSnores;
    }
    const bool mumbling = mumbleSource && mumbleSource->IsPlaying();
    if (engine::Time::Now() > silenceUntill && WorldState::CurrentState == WorldState::State::Playing && !mumbling &&
        engine::Time::TimeSinceLevelLoad() - startTime > delayBetweenSnores)
        PlayRandom();
}

// A later call replaces the end set by an earlier one, even if that shortens the silence.
void SleepWalkerSnoreSound::Silence(float duration) {
    if (snoreSource) snoreSource->Stop();
    silenceUntill = engine::Time::Now() + duration;
}

void SleepWalkerSnoreSound::PlayRandom() {
    startTime = engine::Time::TimeSinceLevelLoad();
    engine::AudioSource* source = snoreSource.Get();
    if (!source) return;
    // A snore still sounding only restarts the wait.
    if (source->IsPlaying()) return;
    // The wait has already been restarted, so a state without snoring costs a full delay before
    // the next try.
    if (snoreSounds.empty() || !playSnore) return;
    source->clip = snoreSounds[engine::Random::Range(0, static_cast<int>(snoreSounds.size()))];
    source->Play();
}

// Sets no silence, unlike Silence, so the next snore comes when its wait is over.
void SleepWalkerSnoreSound::HandleToggleSound() {
    if (snoreSource && snoreSource->IsPlaying()) snoreSource->Stop();
}

void SleepWalkerSnoreSound::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SleepWalkerSnoreSound, Script>("SleepWalkerSnoreSound")
        .Field("calmDelayBetweenSnores", &SleepWalkerSnoreSound::calmDelayBetweenSnores)
        .Field("stressedDelayBetweenSnores", &SleepWalkerSnoreSound::stressedDelayBetweenSnores)
        .Field("calmSnoreSounds", &SleepWalkerSnoreSound::calmSnoreSounds)
        .Field("stressedSnoreSounds", &SleepWalkerSnoreSound::stressedSnoreSounds)
        .Field("snoreSource", &SleepWalkerSnoreSound::snoreSource)
        .Field("mumbleSource", &SleepWalkerSnoreSound::mumbleSource);
}
