/*
 * Turns three independent requests (menu pause, tutorial pause and fast forward) into one state,
 * and gives the engine the time scale and physics step of that state. Each setter drops a repeated
 * value, stores its flag and calls HandleChange, which works everything out anew from the flags.
 * The queries go through Instance too, so merely reading the state creates the manager when there
 * is none.
 */
#include "game/flow/TimeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

engine::Ref<TimeManager> TimeManager::instance;
bool TimeManager::pauseFade = false;
float TimeManager::fadeStartTime = 0.0f;
float TimeManager::fastforwardRealtimeStartTime = 0.0f;
float TimeManager::menuStartVolume = 1.0f;
float TimeManager::menuVolume = 1.0f;

TimeManager* TimeManager::Instance() {
    if (!instance) instance = engine::GameObject::Create(OBJECT_NAME)->AddComponent<TimeManager>();
    return instance.Get();
}

TimeManager::State TimeManager::CurrentState() { return Instance()->state; }
bool TimeManager::MenuPause() { return Instance()->menuPause; }
bool TimeManager::TutorialPause() { return Instance()->tutorialPause; }
bool TimeManager::FastForward() { return Instance()->fastForward; }
bool TimeManager::IsPaused() { return Instance()->state == State::Paused; }
float TimeManager::Pitch() { return Instance()->state == State::FastForward ? FAST_FORWARD_PITCH : NORMAL_PITCH; }

void TimeManager::SetMenuPause(bool value) {
    TimeManager* manager = Instance();
    if (value == manager->menuPause) return;
    if (value) {
        // The fade is stamped in real time, which runs on whatever the time scale is.
        pauseFade = true;
        fadeStartTime = engine::Time::RealtimeSinceStartup();
    } else {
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
    if (value) fastforwardRealtimeStartTime = engine::Time::RealtimeSinceStartup();
}

void TimeManager::Awake() { Initialize(); }

void TimeManager::OnDestroy() { Initialize(); }

// Runs at both ends of the component's life, so destroying it while paused or fast-forwarding
// still puts the engine back to normal scale and step.
void TimeManager::Initialize() {
    state = State::Normal;
    menuPause = false;
    tutorialPause = false;
    fastForward = false;
    engine::Time::SetTimeScale(NORMAL_SCALE);
    engine::Time::SetFixedDeltaTime(FIXED_TIME_NORMAL);
}

// Pausing wins over fast forward, but the flags stay as they are: fast forward on, then menu pause
// gives Paused, and lifting the pause returns to FastForward without a new request.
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
