#include "game/flow/director/SceneFader.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/WorldState.h"

void SceneFader::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<TimeType>("SceneFader.TimeType", TIME_TYPE_NAMES);
    registry.Enum<Load>("SceneFader.Load", LOAD_NAMES);
    // The fader's clock is set at creation (and by the credits roll), so scene data does not set it.
    registry.Register<SceneFader, Script>("SceneFader")
        .Field("load", &SceneFader::load)
        .Field("fadeInTime", &SceneFader::fadeInTime)
        .Field("fadeOutTime", &SceneFader::fadeOutTime)
        .Field("image", &SceneFader::image)
        .Method("SetFadeIn", &SceneFader::SetFadeIn)
        .Method("SetFadeOut", &SceneFader::SetFadeOut)
        .Method("ForceFadeOut", &SceneFader::ForceFadeOut);
}

void SceneFader::Awake() {
    SetAlpha(1.0f);
    time = TimeType::Logical;
    fading = false;
    startFade = -1.0f;
    fadeT = 0.0f;
}

void SceneFader::Start() { camera1 = engine::Camera::Main(); }

float SceneFader::Now() const {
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
    if (forcedFadeOut) return;
    // The scene's own sound stops with the cut; the slam sound plays over the covered screen.
    if (engine::Camera* camera = camera1.Get())
        if (engine::AudioSource* source = camera->GetComponent<engine::AudioSource>()) source->volume = 0.0f;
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
        SetAlpha(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
    } else if (!fadedOut && state == WorldState::State::FadeOut) {
        SetFadeOut();
    } else if (!fadedIn && state == WorldState::State::FadeIn) {
        SetFadeIn();
    }
    if (fading) return;
    if (fadedIn && WorldState::CurrentState == WorldState::State::FadeIn)
        WorldState::SetState(WorldState::State::Intro);
    if (fadedOut && (WorldState::CurrentState == WorldState::State::FadeOut || forcedFadeOut)) {
        time = TimeType::Logical;
        FollowUp();
    }
}

void SceneFader::SetAlpha(float value) {
    alpha = value;
    if (engine::Image* cover = image.Get()) cover->SetColor(Extensions::ReplaceA(cover->Color(), value));
}

void SceneFader::FollowUp() {
    // Repeated every frame until the scene changes (a request the director turned down is asked again), but not
    // while the change it started is under way: each repeat would only be refused, with a warning per frame.
    SceneManager* director = SceneManager::Instance();
    if (director->IsSceneChanging) return;
    switch (load) {
        case Load::SameLevel: director->ReloadCurrentLevel(); break;
        case Load::NextLevel: director->LoadNextLevel(); break;
        case Load::MainMenu: director->LoadMenu(); break;
        case Load::LoadingScreen: break;
    }
}
