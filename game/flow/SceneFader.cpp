/*
 * Runs the cover's opacity through one timed fade at a time, started by the world state or by a
 * direct call. Update first advances or starts a fade, and once none is running it moves the state
 * on after a fade-in or requests the follow-up load after a fade-out. The faded flags are set when
 * a fade starts, so they mean finished only together with fading being false.
 */
#include "game/flow/SceneFader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "game/flow/SceneManager.h"
#include "game/flow/WorldState.h"

void SceneFader::Awake() {
    image->color.a = 1.0f;
    time = TimeType::Logical;
    fading = false;
    startFade = -1.0f;
    fadeT = 0.0f;
}

float SceneFader::Now() const {
    // Start and progress must use the same clock, so a change of time type during a fade would
    // make the progress jump.
    return time == TimeType::Real ? engine::Time::RealtimeSinceStartup() : engine::Time::Now();
}

void SceneFader::SetFadeIn() {
    startFade = Now();
    fadeTime = fadeInTime;
    from = 1.0f;
    to = 0.0f;
    fadedIn = true;
    fading = true;
}

void SceneFader::SetFadeOut() {
    startFade = Now();
    fadeTime = fadeOutTime;
    from = 0.0f;
    to = 1.0f;
    fadedOut = true;
    fading = true;
}

void SceneFader::ForceFadeOut() {
    // Keeps repeated calls from restarting the fade and its sound.
    if (forcedFadeOut) return;
    engine::GameObject* slam = engine::GameObject::Find(EYE_SLAM_SOUND);
    if (!slam || !slam->SendMessage("playSlamSound")) engine::Logger::Warning("Missing EyeSlamSound");
    forcedFadeOut = true;
    SetFadeOut();
}

void SceneFader::Update() {
    const WorldState::State state = WorldState::CurrentState;
    if (fading) {
        // A zero-length fade is over at once.
        const float t = fadeTime > 0.0f ? (Now() - startFade) / fadeTime : 1.0f;
        if (t >= 1.0f) fading = false;
        fadeT = t;
        // A fade-out of 2 s begun at 10 s has t 0.25 and alpha 0.25 at 10.5 s; a fade-in would
        // have 0.75.
        image->color.a = from + (to - from) * std::clamp(t, 0.0f, 1.0f);
    } else if (!fadedOut && state == WorldState::State::FadeOut) {
        SetFadeOut();
    } else if (!fadedIn && state == WorldState::State::FadeIn) {
        SetFadeIn();
    }
    if (fading) return;
    if (fadedIn && WorldState::CurrentState == WorldState::State::FadeIn)
        WorldState::SetState(WorldState::State::Intro);
    // A forced fade-out loads without the state being FadeOut.
    if (fadedOut && (WorldState::CurrentState == WorldState::State::FadeOut || forcedFadeOut)) {
        time = TimeType::Logical;
        FollowUp();
    }
}

void SceneFader::FollowUp() {
    // Repeated every frame until the scene changes; the director ignores a repeat while its change is under way.
    switch (load) {
        case Load::SameLevel:
            SceneManager::Instance()->ReloadCurrentLevel();
            break;
        case Load::NextLevel:
            SceneManager::Instance()->LoadNextLevel();
            break;
        case Load::MainMenu:
            SceneManager::Instance()->LoadMenu();
            break;
        // Requests no load, so the screen stays covered.
        case Load::LoadingScreen:
            break;
    }
}
