/*
 * Three flags, menu pause, tutorial pause and fast forward, are folded into one clock state. A
 * setter that changes its flag passes control to HandleChange, which derives the state and writes
 * the engine's time scale and fixed step. The menu pause also lowers the listener volume and
 * starts a dimming fade that Update carries on frame by frame. The flags and the state belong to
 * the component, while the fade, volume and image values are static and are shared by successive
 * managers.
 */
#include "game/flow/director/TimeManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Camera.h"
#include "game/common/Extensions.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/SceneFader.h"
#include "game/flow/director/SceneManager.h"

engine::Ref<TimeManager> TimeManager::instance;
bool TimeManager::pauseFade = false;
float TimeManager::fadeStartTime = 0.0f;
float TimeManager::fastforwardRealtimeStartTime = 0.0f;
float TimeManager::menuStartVolume = 1.0f;
float TimeManager::menuVolume = 1.0f;
engine::Ref<engine::Image> TimeManager::screenFadeGUITexture;

// The getters and setters go through here, so even a plain query such as IsPaused creates the
// manager when none is live.
TimeManager* TimeManager::Instance() {
    if (!instance) instance = engine::GameObject::Create(OBJECT_NAME)->AddComponent<TimeManager>();
    return instance.Get();
}

TimeManager::State TimeManager::CurrentState() { return Instance()->state; }
bool TimeManager::MenuPause() { return Instance()->menuPause; }
bool TimeManager::TutorialPause() { return Instance()->tutorialPause; }
bool TimeManager::FastForward() { return Instance()->fastForward; }
bool TimeManager::IsPaused() { return Instance()->state == State::Paused; }
engine::Image* TimeManager::ScreenFadeGUITexture() { return screenFadeGUITexture.Get(); }
// Follows the derived state and not the flag: with fast forward on during a pause this gives 1,
// and 2 again once the pause ends.
float TimeManager::Pitch() { return Instance()->state == State::FastForward ? FAST_FORWARD_PITCH : NORMAL_PITCH; }

void TimeManager::SetMenuPause(bool value) {
    TimeManager* manager = Instance();
    // A repeated true must stop here, or the halved volume would be stored as the starting one and
    // halved again: 0.8 to 0.4, then 0.4 to 0.2, with 0.8 lost.
    if (value == manager->menuPause) return;
    const float volume = engine::AudioListener::Volume();
    if (value) {
        menuStartVolume = volume;
        menuVolume = volume * 0.5f;
        engine::AudioListener::SetVolume(menuVolume);
        pauseFade = true;
        fadeStartTime = engine::Time::RealtimeSinceStartup();
    } else {
        // A volume changed during the pause (the sound switched off) is the player's choice and stays.
        if (volume == menuVolume) engine::AudioListener::SetVolume(menuStartVolume);
        // The dimming is removed at once, without a fade back, and clearing pauseFade keeps Update
        // from darkening the image again.
        if (engine::Image* image = screenFadeGUITexture.Get())
            image->SetColor(Extensions::ReplaceA(image->Color(), 0.0f));
        pauseFade = false;
    }
    manager->menuPause = value;
    manager->HandleChange();
}

void TimeManager::SetTutorialPause(bool value) {
    TimeManager* manager = Instance();
    if (value == manager->tutorialPause) return;
    manager->tutorialPause = value;
    manager->HandleChange();
}

void TimeManager::SetFastForward(bool value) {
    TimeManager* manager = Instance();
    if (value == manager->fastForward) return;
    manager->fastForward = value;
    manager->HandleChange();
    if (value) {
        // Taken on the real-time clock, which the sixfold time scale does not stretch.
        fastforwardRealtimeStartTime = engine::Time::RealtimeSinceStartup();
    } else if (const SceneManager* director = SceneManager::Existing(); director && director->CurrentLevel()) {
        // Reached only when fast forward is switched off through this setter with a current level.
        // Existing is used so that the check does not create a director. Initialize clears the
        // flag directly and so reports nothing.
        AchievementUnlocker::IncreaseFastforwardAmount(fastforwardRealtimeStartTime);
    }
}

void TimeManager::Awake() { Initialize(); }

void TimeManager::OnDestroy() { Initialize(); }

void TimeManager::Update() {
    engine::Image* image = screenFadeGUITexture.Get();
    if (!pauseFade || !image) return;
    // The fraction of the fade that has passed. With FADE_TIME 0.3, 0.15 real seconds give t = 0.5
    // and an alpha of 0.15; from 0.3 seconds on, t is held at 1, the alpha ends at 0.3 and the
    // fade stops.
    float t = (engine::Time::RealtimeSinceStartup() - fadeStartTime) / FADE_TIME;
    if (t >= 1.0f) {
        t = 1.0f;
        pauseFade = false;
    }
    image->SetColor(Extensions::ReplaceA(image->Color(), FADE_ALPHA * t));
}

// Writes the clock directly instead of calling HandleChange, so the normal values are set whatever
// the engine held before. The image lookup comes last because its early returns must not skip the
// clock reset.
void TimeManager::Initialize() {
    state = State::Normal;
    menuPause = false;
    tutorialPause = false;
    fastForward = false;
    engine::Time::SetTimeScale(NORMAL_SCALE);
    engine::Time::SetFixedDeltaTime(FIXED_TIME_NORMAL);
    // Without a main camera or its fade child the image found last stays.
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Transform* fade = camera->GetTransform()->Find(SCENE_FADE_NAME);
    if (!fade) return;
    if (SceneFader* fader = fade->GetGameObject()->GetComponent<SceneFader>()) screenFadeGUITexture = fader->image;
}

// Either pause outranks fast forward, and the flags themselves are left alone. Closing the menu
// during a tutorial pause therefore stays Paused, and ending the last pause with fastForward still
// set goes straight back to a scale of 6.
void TimeManager::HandleChange() {
    if (tutorialPause || menuPause) state = State::Paused;
    else if (fastForward) state = State::FastForward;
    else state = State::Normal;

    float scale = NORMAL_SCALE;
    if (state == State::Paused) scale = PAUSE_SCALE;
    else if (state == State::FastForward) scale = FAST_FORWARD_SCALE;
    if (engine::Time::TimeScale() != scale) engine::Time::SetTimeScale(scale);
    const float step = state == State::FastForward ? FIXED_TIME_FAST : FIXED_TIME_NORMAL;
    if (engine::Time::FixedDeltaTime() != step) engine::Time::SetFixedDeltaTime(step);
}

// Only the statics are reset here; the engine's time scale and the listener volume are not
// touched.
void TimeManager::ResetStatics() {
    instance = nullptr;
    pauseFade = false;
    fadeStartTime = 0.0f;
    fastforwardRealtimeStartTime = 0.0f;
    menuStartVolume = 1.0f;
    menuVolume = 1.0f;
    screenFadeGUITexture = nullptr;
}

void TimeManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TimeManager, Script>("TimeManager");
}
