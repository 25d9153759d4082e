/*
 * Plays one sound on a timetable measured from sceneTime, driving the volume of the audio source
 * itself. Awake records the volume set in the scene as the fade-in's goal and mutes the source;
 * Update then starts, fades and stops it. With a named key frame, sceneTime is reset when
 * CutsceneHandler reaches that frame.
 */
#include "game/ui/cutscenes/CutsceneAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "game/ui/cutscenes/CutsceneHandler.h"

void CutsceneAudio::Awake() {
    sceneTime = engine::Time::Now();
    // The fade times are divisors in Update, so zero is replaced by a short fade.
    if (fadeinTime == 0.0f) fadeinTime = 0.1f;
    if (fadeoutTime == 0.0f) fadeoutTime = 0.1f;
    if (engine::AudioSource* source = Audio()) {
        startVolume = source->volume;
        source->volume = 0.0f;
    }
    if (!startTimerelativeTo.empty()) cutsceneHandler = engine::FindObjectOfType<CutsceneHandler>();
}

void CutsceneAudio::Update() {
    engine::AudioSource* source = Audio();
    if (!source) return;
    const float now = engine::Time::Now();
    if (!relativeTargetReady && cutsceneHandler) {
        // The clock starts when the named key frame's segment begins; until then nothing sounds.
        const ScenePart* from = cutsceneHandler->previousTarget.Get();
        if (from && from->GetGameObject()->name == startTimerelativeTo) {
            sceneTime = now;
            relativeTargetReady = true;
        }
        return;
    }
    // A named key frame without a handler to report it keeps the sound silent.
    if (!startTimerelativeTo.empty() && !relativeTargetReady) return;
    if (now >= sceneTime + startTime) {
        if (!audioStarted) {
            audioStarted = true;
            source->Play();
        }
        source->volume =
            Interpolate::Get(source->volume, startVolume, (now - sceneTime - startTime) / fadeinTime, fadeinType);
    }
    // Comes after the fade-in so that its volume wins when both periods overlap. With endTime 10
    // and fadeoutTime 4, p is 0.5 at 12 seconds and the source stops at 14.
    if (now >= sceneTime + endTime) {
        const float p = (now - sceneTime - endTime) / fadeoutTime;
        source->volume = Interpolate::Get(startVolume, 0.0f, p, fadeoutType);
        if (p >= 1.0f) source->Stop();
    }
}

void CutsceneAudio::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CutsceneAudio, Script>("CutsceneAudio")
        .Field("startTime", &CutsceneAudio::startTime)
        .Field("endTime", &CutsceneAudio::endTime)
        .Field("fadeinType", &CutsceneAudio::fadeinType)
        .Field("fadeoutType", &CutsceneAudio::fadeoutType)
        .Field("fadeinTime", &CutsceneAudio::fadeinTime)
        .Field("fadeoutTime", &CutsceneAudio::fadeoutTime)
        .Field("startTimerelativeTo", &CutsceneAudio::startTimerelativeTo);
}
