/*
 * Puts the main piece on the object's own source and the danger clip on a second source added in
 * Start, then follows the world's state from Update. The sub-state sets the danger source's
 * volume, and TimeManager's pitch is copied every frame to the gathered sources that have a clip,
 * once play has begun.
 */
#include "game/level/audio/WorldMusicPlayer.h"

#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/level/audio/LevelAudio.h"

void WorldMusicPlayer::SwitchMusic(engine::AudioClip* clip) {
    // Stored even when there is no source, so a clip passed in before Start is the one Start
    // plays.
    mainMusic = clip;
    if (engine::AudioSource* source = Audio()) {
        source->clip = clip;
        source->volume = normalVolume;
        source->Play();
    }
}

void WorldMusicPlayer::Start() {
    engine::AudioSource* danger = GameObject()->AddComponent<engine::AudioSource>();
    if (danger) {
        danger->playOnAwake = false;
        danger->clip = dangerSound;
        danger->volume = dangerVolume;
        danger->loop = true;
        dangerSource = danger;
    }
    SwitchMusic(mainMusic.Get());
}

void WorldMusicPlayer::Update() {
    // The list is gathered once, in the first frame of the Playing state; a source created later
    // is not in it and does not follow the pitch.
    if (!audioSourcesFound && WorldState::CurrentState == WorldState::State::Playing) {
        audioSourcesFound = true;
        audioSources = LevelAudioSources(this);
    }
    if (audioSourcesFound)
        for (auto& ref : audioSources)
            if (engine::AudioSource* s = ref.Get(); s && s->clip) s->pitch = TimeManager::Pitch();
    const bool danger = WorldState::CurrentSubState == WorldState::SubState::OnTheWayToDestruction;
    // playingDanger limits the volume change to the frames in which the sub-state is entered or
    // left.
    if (!playingDanger && danger) {
        if (dangerSource) dangerSource->volume = dangerVolume;
        playingDanger = true;
    } else if (playingDanger && !danger) {
        if (dangerSource) dangerSource->volume = 0.0f;
        playingDanger = false;
    }
}

void WorldMusicPlayer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<WorldMusicPlayer, Script>("WorldMusicPlayer")
        .Field("mainMusic", &WorldMusicPlayer::mainMusic)
        .Field("dangerSound", &WorldMusicPlayer::dangerSound)
        .Field("dangerVolume", &WorldMusicPlayer::dangerVolume)
        .Field("normalVolume", &WorldMusicPlayer::normalVolume);
}
